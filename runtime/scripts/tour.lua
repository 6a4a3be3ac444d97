-- A sample tour: from the evening sky at home out to the planets and the Galaxy and back.
-- Run it from the script editor (Tools > Run) or with Script:instance():evalFile("scripts/tour.lua").
-- Each step waits with waitTime(seconds); the script editor's Run button stops it.

-- Evening at home, figures and names of the constellations.
Camera:jumpToHome()
Camera.azimuth = 180
Camera.altitude = 30
Time.speed = 0
Constels.lines = true
Constels.labels = true
waitTime(6)

-- Let the sky turn for a while, an hour a second.
Time.step = vln.STEP_HOUR
Time.speed = 1
waitTime(8)
Time:stop()
Constels.labels = false

-- Leave the ground and fly to Saturn.
Camera:setModeTo(vln.HIPPARCOS)
waitTime(6)
Camera:setTargetTo('Planet.Saturn')
waitTime(8)

-- Jupiter and its moons.
Camera:setTargetTo('Planet.Jupiter')
waitTime(8)

-- The whole Solar System, then the Galaxy from outside.
Planets.orbits = true
Camera:setTargetTo('Other.SolarSystem')
waitTime(10)
Milkyway.type = 'Bright'
Camera:setTargetTo('Other.OurGalaxy')
waitTime(14)

-- Back home.
Milkyway.type = 'Normal'
Constels.lines = false
Camera:setTargetTo('Planet.Earth')
waitTime(10)
Camera:jumpToHome()
