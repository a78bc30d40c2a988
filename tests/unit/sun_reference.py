#!/usr/bin/python3
# The astronomical reference of sun_test: sunrise, sunset, civil dawn and
# dusk, and the grey-line windows of three paths, computed with PyEphem
# (Debian's python3-ephem), which no one here wrote. Run by the test with
# /usr/bin/python3; prints one line per case:
#
#   day NAME LAT LON YYYY-MM-DD RISE SET DAWN DUSK
#   window PATH HLAT HLON TLAT TLON YYYY-MM-DD DAYS START END HOMEKIND TARGETKIND
#   path PATH HLAT HLON TLAT TLON YYYY-MM-DD DAYS        (before its windows)
#
# Times are seconds since 1970-01-01 UTC with one decimal. An event the day
# does not have is "none"; a day on which ephem finds the sun always above
# or always below the elevation is "always-up" or "never-up".
#
# The day of a date at a place is the 24 hours from its midnight by the sun:
# the date's 00:00 UTC less longitude / 15 hours. Sunrise and sunset are the
# sun's centre at -0.833 degrees with no further refraction (pressure 0),
# dawn and dusk at -6 degrees.
import datetime
import sys

import ephem

EPOCH = ephem.Date("1970/1/1 00:00:00")

# Places and dates: both polar circles, the equator, the date line (both
# sides and on it), the equinoxes and solstices, mid-latitudes, a leap day.
DAYS = [
    ("philadelphia", 39.95, -75.17, ["2027-01-03", "2027-07-04"]),
    ("tokyo", 35.68, 139.77, ["2027-01-03", "2027-03-20"]),
    ("london", 51.51, -0.13, ["2027-03-20", "2027-06-21"]),
    ("sydney", -33.87, 151.21, ["2027-06-21", "2027-12-21"]),
    ("quito-equator", -0.18, -78.47, ["2027-03-20", "2027-09-23"]),
    ("equator-0e", 0.0, 0.0, ["2027-06-21", "2027-12-21"]),
    ("singapore", 1.35, 103.82, ["2026-01-15", "2027-08-15"]),
    ("nairobi", -1.29, 36.82, ["2027-09-23", "2028-02-29"]),
    ("arctic-circle-rovaniemi", 66.56, 25.73, ["2027-03-20", "2027-09-23"]),
    ("arctic-circle-summer", 66.56, 25.73, ["2027-06-21", "2027-12-10"]),
    ("antarctic-circle", -66.56, 140.0, ["2027-03-20", "2027-12-21"]),
    ("antarctic-circle-winter", -66.56, 140.0, ["2027-06-10", "2027-09-23"]),
    ("tromso", 69.65, 18.96, ["2027-02-05", "2027-05-10"]),
    ("utqiagvik", 71.29, -156.79, ["2027-06-21", "2027-11-02"]),
    ("longyearbyen", 78.22, 15.65, ["2027-06-21", "2027-12-21"]),
    ("longyearbyen-spring", 78.22, 15.65, ["2027-02-05", "2027-04-01"]),
    ("alert", 82.5, -62.35, ["2027-03-20", "2027-09-23"]),
    ("mcmurdo", -77.85, 166.67, ["2027-06-21", "2027-12-21"]),
    ("reykjavik", 64.15, -21.94, ["2027-06-21", "2027-12-21"]),
    ("anchorage", 61.22, -149.90, ["2027-02-05", "2027-08-15"]),
    ("suva-dateline-west", -18.14, 178.44, ["2027-03-20", "2027-07-04"]),
    ("apia-dateline-east", -13.83, -171.76, ["2027-03-20", "2027-11-02"]),
    ("dateline-180", 0.0, 180.0, ["2027-01-03", "2027-09-23"]),
    ("dateline-minus-180", -16.5, -180.0, ["2027-06-21", "2027-12-21"]),
    ("kiritimati", 1.87, -157.4, ["2027-05-10", "2026-01-15"]),
    ("ushuaia", -54.8, -68.3, ["2027-06-21", "2027-12-21"]),
    ("cape-town", -33.92, 18.42, ["2027-03-20", "2028-02-29"]),
    ("delhi", 28.61, 77.21, ["2027-06-21", "2027-09-23"]),
    ("honolulu", 21.31, -157.86, ["2027-01-03", "2027-06-21"]),
    ("auckland", -36.85, 174.76, ["2027-03-20", "2027-09-23"]),
]

# Three real paths and a week each: the grey-line windows.
PATHS = [
    ("philadelphia-tokyo", 39.95, -75.17, 35.68, 139.77, "2026-12-18", 7),
    ("london-sydney", 51.51, -0.13, -33.87, 151.21, "2027-06-15", 7),
    ("longyearbyen-anchorage", 78.22, 15.65, 61.22, -149.90, "2027-03-06", 7),
]


def observer(lat, lon, horizon):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(lon)
    o.elevation = 0
    o.pressure = 0
    o.horizon = str(horizon)
    return o


def unix(d):
    return (float(d) - float(EPOCH)) * 86400.0


def edate(seconds):
    return ephem.Date(float(EPOCH) + seconds / 86400.0)


def midnight(datestr, lon):
    d = datetime.datetime.strptime(datestr, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    return d.timestamp() - lon / 15.0 * 3600.0


def first_event(lat, lon, horizon, start, rising):
    o = observer(lat, lon, horizon)
    o.date = edate(start)
    sun = ephem.Sun()
    try:
        t = o.next_rising(sun, use_center=True) if rising else o.next_setting(sun, use_center=True)
    except ephem.AlwaysUpError:
        return "always-up"
    except ephem.NeverUpError:
        return "never-up"
    t = unix(t)
    return "%.1f" % t if t < start + 86400 else "none"


def crossings(lat, lon, horizon, start, end):
    """Every crossing of the elevation in [start, end): (time, rising)."""
    out = []
    sun = ephem.Sun()
    for rising in (True, False):
        t = start
        while t < end:
            o = observer(lat, lon, horizon)
            o.date = edate(t)
            try:
                c = o.next_rising(sun, use_center=True) if rising else o.next_setting(sun, use_center=True)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                t += 3600
                continue
            c = unix(c)
            if c >= end:
                break
            out.append((c, rising))
            t = c + 60
    return sorted(out)


def elevation(lat, lon, t):
    o = observer(lat, lon, 0)
    o.date = edate(t)
    sun = ephem.Sun(o)
    return float(sun.alt) * 180 / 3.141592653589793


def twilight_spans(lat, lon, start, end):
    first, last = start - 86400, end + 86400
    changes = [(t, True, r) for t, r in crossings(lat, lon, -0.833, first, last)]
    changes += [(t, False, r) for t, r in crossings(lat, lon, -6, first, last)]
    changes.sort()
    e = elevation(lat, lon, first)
    inside = -6 <= e <= -0.833
    spans, open_ = [], None
    if inside:
        open_ = [first, None, elevation(lat, lon, first + 60) > e]
    for t, horizon, rising in changes:
        entering = (not rising) if horizon else rising
        if entering and not inside:
            open_ = [t, None, rising]
            inside = True
        elif not entering and inside:
            open_[1] = t
            spans.append(open_)
            inside = False
    if inside:
        open_[1] = last
        spans.append(open_)
    return [s for s in spans if s[1] > start and s[0] < end]


def main():
    out = sys.stdout
    for name, lat, lon, dates in DAYS:
        for d in dates:
            start = midnight(d, lon)
            events = [first_event(lat, lon, -0.833, start, True), first_event(lat, lon, -0.833, start, False),
                      first_event(lat, lon, -6, start, True), first_event(lat, lon, -6, start, False)]
            out.write("day %s %s %s %s %s\n" % (name, lat, lon, d, " ".join(events)))
    for name, hlat, hlon, tlat, tlon, d, days in PATHS:
        head = "%s %s %s %s %s %s %d" % (name, hlat, hlon, tlat, tlon, d, days)
        out.write("path %s\n" % head)
        start = datetime.datetime.strptime(d, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc).timestamp()
        end = start + days * 86400
        home = twilight_spans(hlat, hlon, start, end)
        target = twilight_spans(tlat, tlon, start, end)
        for h in home:
            for t in target:
                s, e = max(h[0], t[0]), min(h[1], t[1])
                if e > s and e > start and s < end:
                    out.write("window %s %.1f %.1f %s %s\n" % (head, s, e, "dawn" if h[2] else "dusk",
                                                               "dawn" if t[2] else "dusk"))


if __name__ == "__main__":
    main()
