-- data_structures: the same work on Lua tables. Pair of data_structures.tsl.
local N = 3000000
local l, m, g = {}, {}, {}
for x = 0, 99 do g[x] = {} for y = 0, 99 do g[x][y] = 0 end end
local s = 0
for i = 0, N - 1 do
  l[#l + 1] = i % 1000
  g[i % 100][(i // 100) % 100] = i % 7
end
for i = 0, 1999 do
  m[i * 3] = i
end
for i = 0, N - 1 do
  s = s + l[i + 1]
  s = s + g[i % 100][(i // 100) % 100]
  s = s + m[(i % 2000) * 3]
  s = s % 1000000007
end
print("data_structures " .. s)
