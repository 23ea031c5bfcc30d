-- instance_vars: one instance's fields read and written in a loop. Pair of instance_vars.tsl.
local self = {x = 0, y = 0, hspeed = 1.5, count = 0, total = 0}
for i = 0, 2999999 do
  self.x = self.x + self.hspeed
  if self.x > 640 then self.x = self.x - 640 end
  self.y = (self.y + 3) % 480
  self.count = self.count + 1
  self.total = (self.total + math.floor(self.x) + self.y) % 1000000007
end
print(string.format("instance_vars %d %d", self.count, self.total))
