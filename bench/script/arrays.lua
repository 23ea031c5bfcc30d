-- arrays: one- and two-dimensional arrays, filled and read in loops. Pair of arrays.tsl.
local N = 300
local s = 0
local a, g = {}, {}
for k = 0, 599 do
  for i = 0, N - 1 do
    a[i] = i * k % 97
    local row = g[i] or {}
    g[i] = row
    for j = 0, 99 do
      row[j] = (i + j + k) % 13
    end
  end
  for i = 0, N - 1 do
    s = s + a[i]
    local row = g[i]
    for j = 0, 99 do
      s = s + row[j]
    end
  end
  s = s % 1000000007
end
print("arrays " .. s)
