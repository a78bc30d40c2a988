#!/usr/bin/python3
# The sun's place from an astronomical ephemeris (python3-ephem), the
# reference of the grey-line tests. Each argument is a UTC instant
# "YYYY-MM-DD HH:MM:SS"; for each one line "LONGITUDE DECLINATION": the
# longitude of the point under the sun (degrees east, -180 to 180) and the
# sun's geocentric apparent declination (degrees north).
import math
import sys

import ephem

for instant in sys.argv[1:]:
    greenwich = ephem.Observer()
    greenwich.lon, greenwich.lat, greenwich.elevation = "0", "0", 0
    greenwich.pressure = 0
    greenwich.date = ephem.Date(instant.replace("-", "/"))
    sun = ephem.Sun(greenwich)
    # The sun stands over the meridian whose sidereal time is its right
    # ascension.
    lon = math.degrees(sun.g_ra - greenwich.sidereal_time())
    lon = (lon + 180) % 360 - 180
    print("%.4f %.4f" % (lon, math.degrees(sun.g_dec)))
