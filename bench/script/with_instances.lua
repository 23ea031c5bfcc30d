-- with_instances: a loop over 1000 instance tables, 10000 times. Pair of with_instances/.
local things = {}
for n = 1, 1000 do things[n] = {id = 100000 + n} end
for _, t in ipairs(things) do t.value = t.id % 13 end
local total = 0
for k = 0, 9999 do
  for _, t in ipairs(things) do
    t.value = (t.value * 7 + 3) % 1000
    total = (total + t.value) % 1000000007
  end
end
print("with_instances " .. total)
