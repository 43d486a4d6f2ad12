#!/usr/bin/env python3
"""Lays out Lindmora national park and writes its data files.

Writes assets/content/geography.json (the map's features in latitude/longitude),
assets/content/content.json (calibration, tours and sites) and the generated tables at the
end of docs/park.md. Run from anywhere:  python3 tools/park/make_park.py

The layout is drawn on a sketch grid in metres (x east, y north). SKETCH_SCALE and
SKETCH_OFFSET bring it to ground metres measured from the south-west corner of the
calibrated area; those become UTM zone 33 metres by adding the corner's easting/northing.
Latitude/longitude come from the inverse projection, rounded to 7 decimals (about 1 cm);
the east/north stored beside them are the forward projection of the rounded values, so the
two always agree under the app's own conversion.
"""

import json
import math
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# --- UTM, the same series and constants as src/app/gps/UTM.cpp ---------------------------

SM_A = 6378137.0
SM_B = 6356752.314
K0 = 0.9996
_n = (SM_A - SM_B) / (SM_A + SM_B)
_alpha = ((SM_A + SM_B) / 2.0) * (1.0 + _n ** 2 / 4.0 + _n ** 4 / 64.0)
_ep2 = (SM_A * SM_A - SM_B * SM_B) / (SM_B * SM_B)
ZONE = 33


def _deg2rad(d):
    return d / 180.0 * math.pi


def _rad2deg(r):
    return r / math.pi * 180.0


def _arc(phi):
    n, n2, n3, n4, n5 = _n, _n ** 2, _n ** 3, _n ** 4, _n ** 5
    beta = -3.0 * n / 2.0 + 9.0 * n3 / 16.0 - 3.0 * n5 / 32.0
    gamma = 15.0 * n2 / 16.0 - 15.0 * n4 / 32.0
    delta = -35.0 * n3 / 48.0 + 105.0 * n5 / 256.0
    eps = 315.0 * n4 / 512.0
    return _alpha * (phi + beta * math.sin(2 * phi) + gamma * math.sin(4 * phi)
                     + delta * math.sin(6 * phi) + eps * math.sin(8 * phi))


def _central(zone):
    return _deg2rad(-183.0 + 6.0 * zone)


def dec2utm(lat, lon):
    zone = int(math.floor((lon + 180.0) / 6.0) + 1)
    phi, lam, lam0 = _deg2rad(lat), _deg2rad(lon), _central(zone)
    c = math.cos(phi)
    nu2 = _ep2 * c * c
    N = (SM_A * SM_A) / (SM_B * math.sqrt(1.0 + nu2))
    t = math.tan(phi)
    t2 = t * t
    l = lam - lam0
    l3c = 1.0 - t2 + nu2
    l4c = 5.0 - t2 + 9 * nu2 + 4.0 * (nu2 * nu2)
    l5c = 5.0 - 18.0 * t2 + (t2 * t2) + 14.0 * nu2 - 58.0 * t2 * nu2
    l6c = 61.0 - 58.0 * t2 + (t2 * t2) + 270.0 * nu2 - 330.0 * t2 * nu2
    l7c = 61.0 - 479.0 * t2 + 179.0 * (t2 * t2) - (t2 * t2 * t2)
    l8c = 1385.0 - 3111.0 * t2 + 543.0 * (t2 * t2) - (t2 * t2 * t2)
    x = (N * c * l + (N / 6.0 * c ** 3 * l3c * l ** 3) + (N / 120.0 * c ** 5 * l5c * l ** 5)
         + (N / 5040.0 * c ** 7 * l7c * l ** 7))
    y = (_arc(phi) + (t / 2.0 * N * c ** 2 * l ** 2) + (t / 24.0 * N * c ** 4 * l4c * l ** 4)
         + (t / 720.0 * N * c ** 6 * l6c * l ** 6) + (t / 40320.0 * N * c ** 8 * l8c * l ** 8))
    return zone, x * K0 + 500000.0, y * K0


def _footpoint(y):
    n, n2, n3, n4, n5 = _n, _n ** 2, _n ** 3, _n ** 4, _n ** 5
    y_ = y / _alpha
    beta = 3.0 * n / 2.0 - 27.0 * n3 / 32.0 + 269.0 * n5 / 512.0
    gamma = 21.0 * n2 / 16.0 - 55.0 * n4 / 32.0
    delta = 151.0 * n3 / 96.0 - 417.0 * n5 / 128.0
    eps = 1097.0 * n4 / 512.0
    return (y_ + beta * math.sin(2 * y_) + gamma * math.sin(4 * y_) + delta * math.sin(6 * y_)
            + eps * math.sin(8 * y_))


def utm2dec(east, north, zone=ZONE):
    x = (east - 500000.0) / K0
    y = north / K0
    phif = _footpoint(y)
    cf = math.cos(phif)
    nuf2 = _ep2 * cf * cf
    Nf = (SM_A * SM_A) / (SM_B * math.sqrt(1.0 + nuf2))
    tf = math.tan(phif)
    tf2 = tf * tf
    tf4 = tf2 * tf2
    x1f = 1.0 / (Nf * cf)
    x2f = tf / (2.0 * Nf ** 2)
    x3f = 1.0 / (6.0 * Nf ** 3 * cf)
    x4f = tf / (24.0 * Nf ** 4)
    x5f = 1.0 / (120.0 * Nf ** 5 * cf)
    x6f = tf / (720.0 * Nf ** 6)
    x7f = 1.0 / (5040.0 * Nf ** 7 * cf)
    x8f = tf / (40320.0 * Nf ** 8)
    x2p = -1.0 - nuf2
    x3p = -1.0 - 2 * tf2 - nuf2
    x4p = 5.0 + 3.0 * tf2 + 6.0 * nuf2 - 6.0 * tf2 * nuf2 - 3.0 * nuf2 * nuf2 - 9.0 * tf2 * nuf2 * nuf2
    x5p = 5.0 + 28.0 * tf2 + 24.0 * tf4 + 6.0 * nuf2 + 8.0 * tf2 * nuf2
    x6p = -61.0 - 90.0 * tf2 - 45.0 * tf4 - 107.0 * nuf2 + 162.0 * tf2 * nuf2
    x7p = -61.0 - 662.0 * tf2 - 1320.0 * tf4 - 720.0 * tf4 * tf2
    x8p = 1385.0 + 3633.0 * tf2 + 4095.0 * tf4 + 1575 * tf4 * tf2
    lat = phif + x2f * x2p * x ** 2 + x4f * x4p * x ** 4 + x6f * x6p * x ** 6 + x8f * x8p * x ** 8
    lon = _central(zone) + x1f * x + x3f * x3p * x ** 3 + x5f * x5p * x ** 5 + x7f * x7p * x ** 7
    return _rad2deg(lat), _rad2deg(lon)


# --- The map --------------------------------------------------------------------------------

METRES_PER_PIXEL = 5.0
AREA_W, AREA_H = 4500.0, 3800.0            # the park's ground, metres: every site lies in it
WEST, SOUTH = 485000.0, 6696000.0          # its south-west corner, UTM 33 N: the ground's origin
EAST, NORTH = WEST + AREA_W, SOUTH + AREA_H
# The map picture is portrait, as a phone's map area is (about 1.58 times as tall as wide), so
# that at its fitting scale it fills the phone's screen: the park's boundary centred across, its
# middle 640 pixels down, with the surroundings above it and the legend below. FRAME_WEST and
# FRAME_NORTH are the ground at the picture's top-left pixel, on the same 5 m grid as before.
MAP_W, MAP_H = 1040, 1644
FRAME_WEST, FRAME_NORTH = 484630.0, 6701340.0
# The calibrated rectangle keeps the app's margins; its corners follow from the frame.
MAP_LEFT, MAP_TOP, MAP_RIGHT, MAP_BOTTOM = 220, 280, 180, 160
CAL_WEST = FRAME_WEST + MAP_LEFT * METRES_PER_PIXEL
CAL_NORTH = FRAME_NORTH - MAP_TOP * METRES_PER_PIXEL
CAL_EAST = CAL_WEST + (MAP_W - MAP_LEFT - MAP_RIGHT) * METRES_PER_PIXEL
CAL_SOUTH = CAL_NORTH - (MAP_H - MAP_TOP - MAP_BOTTOM) * METRES_PER_PIXEL

SKETCH_SCALE = 0.8
SKETCH_OFFSET = (50.0, 100.0)


def ground(p):
    """Sketch point to ground metres from the calibrated area's south-west corner."""
    return (p[0] * SKETCH_SCALE + SKETCH_OFFSET[0], p[1] * SKETCH_SCALE + SKETCH_OFFSET[1])


def latlon_of_ground(g, decimals=7):
    lat, lon = utm2dec(WEST + g[0], SOUTH + g[1])
    return round(lat, decimals), round(lon, decimals)


def ll(p):
    """Sketch point to a [lat, lon] pair for geography.json."""
    lat, lon = latlon_of_ground(ground(p))
    return [lat, lon]


def ll_line(points):
    return [ll(p) for p in points]


def pixel_of_en(e, n):
    x = MAP_LEFT + (MAP_W - MAP_LEFT - MAP_RIGHT) * (e - CAL_WEST) / (CAL_EAST - CAL_WEST)
    y = MAP_TOP + (MAP_H - MAP_TOP - MAP_BOTTOM) * (n - CAL_NORTH) / (CAL_SOUTH - CAL_NORTH)
    return x, y


def number_text(v):
    """Shortest decimal text, no decimal point for whole numbers."""
    if v == int(v):
        return str(int(v))
    return repr(v)


# --- Shapes -------------------------------------------------------------------------------

def rot(u, v, deg):
    a = math.radians(deg)
    return (u * math.cos(a) - v * math.sin(a), u * math.sin(a) + v * math.cos(a))


class Blob:
    """A closed outline: an ellipse whose radius wobbles by a few low harmonics."""

    def __init__(self, cx, cy, a, b, tilt, wobble=()):
        self.c, self.a, self.b, self.tilt, self.wobble = (cx, cy), a, b, tilt, wobble

    def scale(self, th):
        return 1.0 + sum(amp * math.sin(k * th + ph) for amp, k, ph in self.wobble)

    def at(self, deg, grow=0.0):
        th = math.radians(deg)
        m = self.scale(th)
        du, dv = rot((self.a * m + grow) * math.cos(th), (self.b * m + grow) * math.sin(th), self.tilt)
        return (self.c[0] + du, self.c[1] + dv)

    def off(self, deg, d):
        """The outline point at deg moved d metres outwards along the normal."""
        p0, p1 = self.at(deg - 0.05), self.at(deg + 0.05)
        tx, ty = p1[0] - p0[0], p1[1] - p0[1]
        ln = math.hypot(tx, ty)
        p = self.at(deg)
        return (p[0] + d * ty / ln, p[1] - d * tx / ln)

    def ring(self, step=4, grow=0.0):
        return [self.at(d, grow) for d in range(0, 360, step)]


def catmull(points, samples=6):
    """A smooth line through every given point (the points themselves stay exact vertices)."""
    if len(points) < 3:
        return list(points)
    out = [points[0]]
    ext = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for s in range(1, samples + 1):
            t = s / samples
            if s == samples:
                out.append(p2)
                continue
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t
                                    + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3)
                             for k in range(2)))
    return out


def length_m(sketch_points):
    g = [ground(p) for p in sketch_points]
    return sum(math.hypot(g[i + 1][0] - g[i][0], g[i + 1][1] - g[i][1]) for i in range(len(g) - 1))


def shore_run(blob, d0, d1, offset, step=3.0):
    """Points along an outline from angle d0 to d1 (either direction), offset metres out."""
    n = max(1, int(abs(d1 - d0) / step))
    return [blob.off(d0 + (d1 - d0) * i / n, offset) for i in range(n + 1)]


# --- The park -----------------------------------------------------------------------------

LAKE = Blob(2750, 2350, 950, 380, 12, ((0.05, 3, 0.5), (0.035, 5, 1.1 + math.pi / 2), (0.02, 8, 0.0)))
ISLAND_GET = Blob(2950, 2450, 75, 45, 30, ((0.12, 3, 0.3),))
ISLAND_TALL = Blob(2400, 2330, 45, 34, -20, ((0.1, 2, 1.0),))
TARN = Blob(1750, 3680, 145, 110, 20, ((0.06, 3, 0.2),))
# South of the county road, outside the park: the ground the portrait map shows beneath it.
LOMTJARN = Blob(1480, -960, 190, 105, -12, ((0.07, 3, 0.9),))
BOG = Blob(4100, 3450, 540, 340, 35, ((0.08, 3, 0.7), (0.05, 5, 2.0)))
REEDS_BAY = 24.0            # Vassviken, degrees along the lake outline east of the farm

LINDMORABERGET = dict(name="Lindmoraberget", summit=(1100, 3100), top=318.0, base=200.0,
                      radius=1000.0, ratio=0.8, tilt=-10.0)
KORPBERGET = dict(name="Korpberget", summit=(4550, 2950), top=262.0, base=205.0,
                  radius=400.0, ratio=0.8, tilt=-20.0)


def hill_ring(h, height):
    frac = (h["top"] - height) / (h["top"] - h["base"])
    r = h["radius"] * frac
    b = Blob(h["summit"][0], h["summit"][1], r, r * h["ratio"], h["tilt"],
             ((0.035, 3, height / 50.0), (0.025, 5, height / 30.0)))
    return b.ring(6)


def hill_height(h, p):
    du, dv = rot(p[0] - h["summit"][0], p[1] - h["summit"][1], -h["tilt"])
    rho = math.hypot(du, dv / h["ratio"])
    return h["top"] - (h["top"] - h["base"]) * rho / h["radius"]


def theta_nearest(blob, p):
    best = min(range(-1800, 1800), key=lambda i: math.dist(blob.at(i / 10.0), p))
    return best / 10.0


FARM = (2600, 1800)
PARKING_MAIN = (2540, 1690)
THF = theta_nearest(LAKE, FARM)
SANDVIKEN_TH = -150.0

S = {}   # site id -> sketch point


def shore(deg, offset):
    return LAKE.off(THF + deg, offset)


# South shore, around the farm (tours 1 and 3).
S["50"] = FARM
S["2"] = (FARM[0] * 0.55 + shore(0, 0)[0] * 0.45, FARM[1] * 0.55 + shore(0, 0)[1] * 0.45)
S["3"] = shore(-3, 0)                      # the farm's jetty
S["52"] = shore(12, 0)                     # viewing jetty
S["53"] = shore(REEDS_BAY, -12)            # boardwalk over the reed bed
S["54"] = shore(44, 4)                     # net shed on Notudden
S["55"] = (3000, 1690)                     # kettle hole
S["51"] = (2690, 1755)                     # lime trees by the farm
S["6"] = shore(-12, 12)                    # alder swamp, mouth of Gårdsbäcken
S["4"] = shore(-26, 85)                    # charcoal kiln, in the forest by the path
S["5"] = LAKE.off(SANDVIKEN_TH, 6)         # Sandviken beach

# The esker Lindåsen, its crest from the beach southwards.
_sv = LAKE.off(SANDVIKEN_TH, 40)
ESKER_CREST = catmull([_sv, (1930, 1860), (1880, 1700), (1850, 1550), (1800, 1350),
                       (1760, 1150), (1725, 950), (1700, 720)], 6)
S["16"] = (1850, 1550)
S["9"] = (1760, 1150)
S["15"] = (2170, 1560)                     # Sandtorpet croft
BRANCH_ESKER = (1900, 1760)                # where the summit trail leaves the esker

# Lindmoraberget and the north.
S["74"] = (1330, 2530)                     # Stenhavet boulder field
S["11"] = (1215, 2800)                     # Kungstallen
S["71"] = (1100, 3100)                     # Vårdkasen, the summit
S["70"] = (1215, 3150)                     # summit rock, view east
S["27"] = (1430, 3390)                     # giant's kettle
S["75"] = (2250, 3350)                     # Norrskogen
S["76"] = (2700, 3100)                     # Norrvallen
S["17"] = (3450, 2950)                     # Myrbäcken footbridge
S["46"] = TARN.off(-40, 8)                 # beaver dam at the tarn's outflow, on its shore

# Tranmyren and Korpberget.
BOG_WEST = (3650, 3185)
S["26"] = (4050, 3450)                     # hay barn, the boardwalks' junction
S["25"] = (4130, 3300)                     # pools and cranes
BOG_SOUTH = (4200, 3140)
S["60"] = (4300, 3620)
S["80"] = (4620, 3870)
PARKING_MYR = (4720, 3980)
S["61"] = (4480, 2910)
S["62"] = (4560, 2960)
S["73"] = (4215, 2860)                     # under Korpstupet
S["28"] = (4150, 2480)                     # forest workers' cabin
S["77"] = (3830, 2300)                     # mill ruin
S["8"] = (4250, 1350)                      # furnace ruin
S["33"] = (4510, 4300)                     # ore trial pit by Myrvägen

# --- Trails (sketch control points; the sites are exact vertices) --------------------------

TRAILS = {}


def trail(name, kind, points, samples=6):
    TRAILS[name] = dict(kind=kind, points=catmull(points, samples))
    return TRAILS[name]["points"]


def shore_path(d0, d1):
    return shore_run(LAKE, THF + d0, THF + d1, 25)


# Gårdsstigen: farm - root cellar - jetty (shared by tours 1 and 3); gravelled like the shore
# trail, so the whole of tour 1 takes a pushchair or a wheelchair.
GARD = trail("Gårdsstigen", "accessible", [S["50"], S["2"], shore(-1.5, 25), S["3"]])
# Strandstigen, east from the jetty along the shore to Vassviken, over the reed bed on
# Vassviksspången (a wide, level boardwalk with kerbs) and on to Notudden.
_reeds_w, _reeds_e = shore_path(14, REEDS_BAY - 4), shore_path(REEDS_BAY + 4, 42)
STRAND_E1 = trail("Strandstigen", "accessible", [S["3"]] + shore_path(-1, 10)[1:] + [S["52"]] + _reeds_w[1:], 3)
STRAND_REEDS = trail("Vassviksspången", "boardwalk", [_reeds_w[-1], S["53"], _reeds_e[0]], 3)
STRAND_E2 = trail("Strandstigen öst", "accessible", _reeds_e + [S["54"]], 3)
# Lindstigen, back from Notudden past the kettle hole and the lime trees.
LIND = trail("Lindstigen", "accessible", [S["54"], (3280, 1880), (3130, 1750), S["55"], (2850, 1700),
                                          S["51"], S["50"]])
# Västra strandstigen, west from the jetty to Sandviken.
west_ctrl = [S["3"]] + shore_path(-5, -10) + [S["6"]] + shore_path(-15, -20) + [shore(-24, 60), S["4"],
                                                                               shore(-30, 60)] \
    + shore_run(LAKE, THF - 34, SANDVIKEN_TH + 6, 30, 4) + [S["5"]]
STRAND_W = trail("Västra strandstigen", "path", west_ctrl, 3)
# Åskammen: along the esker's crest from Sandviken south past the branch to the erratic.
_crest_n = [S["5"], _sv, (1930, 1860), BRANCH_ESKER, (1880, 1690), S["16"]]
ESK_N = trail("Åskammen", "path", _crest_n)
ESK_S = trail("Åskammen syd", "path", [S["16"], (1800, 1350), S["9"]])
# Torpstigen: from the esker east past the croft to the farm.
TORP = trail("Torpstigen", "path", [S["16"], (1990, 1590), S["15"], (2380, 1660), (2500, 1760), S["50"]])
# Åsvägen: from the main parking south-west to the erratic.
ASV = trail("Åsstigen", "path", [S["50"], PARKING_MAIN, (2330, 1330), (2050, 1170), S["9"]])
# Bergsleden: from the esker across Västerbäcken, over the summit and down to the tarn.
BERG = trail("Bergsleden", "hard", [BRANCH_ESKER, (1760, 1980), (1560, 2190), (1440, 2340), S["74"],
                                      (1260, 2660), S["11"], (1150, 2960), S["71"], S["70"],
                                      (1330, 3260), S["27"], (1600, 3470), (1780, 3490)])
# Norrstigen: north of the lake through the old forest and the pasture to Myrbäcken and the mire.
NORR = trail("Norrstigen", "path", [(1780, 3490), (1990, 3430), S["75"], (2480, 3230), S["76"],
                                    (3000, 3010), (3250, 2990), S["17"], (3560, 3060), BOG_WEST])
# Tranmyrsspången: the boardwalks over the mire.
SPANG_W = trail("Tranmyrsspången väst", "boardwalk", [BOG_WEST, (3850, 3330), S["26"]])
SPANG_S = trail("Tranmyrsspången syd", "boardwalk", [S["26"], S["25"], BOG_SOUTH])
SPANG_E = trail("Tranmyrsspången öst", "boardwalk", [PARKING_MYR, S["80"], (4460, 3740), S["60"],
                                                      (4170, 3540), S["26"]])
# Korpbergsstigen: up to the tower and back north to the parking.
KORP = trail("Korpbergsstigen", "path", [BOG_SOUTH, (4330, 3000), S["61"], S["62"], (4680, 3080),
                                         (4760, 3350), (4790, 3700), PARKING_MYR])
# Stupstigen: under the cliff, past the cabin to the mill.
STUP = trail("Stupstigen", "hard", [BOG_SOUTH, (4170, 3000), S["73"], (4225, 2700), S["28"],
                                    (3980, 2350), S["77"]])
# Kvarnvägen: the forest road from the mill back to the main parking.
KVARN = trail("Kvarnvägen", "forest_road", [S["77"], (3720, 1980), (3420, 1660), (3020, 1560),
                                            (2720, 1590), PARKING_MAIN])
# Side paths to sites in no tour.
trail("Hyttstigen", "path", [S["77"], (3930, 2050), (4110, 1650), S["8"]])
trail("Bäverstigen", "path", [(1990, 3430), S["46"]])
trail("Gruvstigen", "path", [(4580, 4320), S["33"]])


def join(*parts):
    out = list(parts[0])
    for p in parts[1:]:
        p = list(p)
        if math.dist(out[-1], p[0]) > 1e-6:
            p = p[::-1]
        assert math.dist(out[-1], p[0]) < 1e-6, "trail pieces do not meet"
        out += p[1:]
    return out


ROUTES = {
    "t001": join(GARD, STRAND_E1, STRAND_REEDS, STRAND_E2, LIND),
    "t002": join(SPANG_E, SPANG_S, KORP),
    "t003": join(GARD, STRAND_W, ESK_N, TORP),
    "t004": join(ASV, ESK_S, ESK_N[ESK_N.index(BRANCH_ESKER):], BERG, NORR, SPANG_W, SPANG_S, STUP,
                 KVARN, [PARKING_MAIN, S["50"]]),
}

TOUR_SITES = {
    "t001": ["50", "2", "3", "52", "53", "54", "55", "51"],
    "t002": ["80", "60", "26", "25", "61", "62"],
    "t003": ["2", "3", "6", "4", "5", "16", "15"],
    "t004": ["9", "16", "74", "11", "71", "70", "27", "75", "76", "17", "26", "25", "73", "28", "77"],
}
TOUR_ICONS = {
    "t001": ["icon_small_medium", "icon_small_handicap"],
    "t002": ["icon_small_parking", "icon_small_view"],
    "t003": ["icon_small_park", "icon_small_medium", "icon_small_swim"],
    "t004": ["icon_small_hard", "icon_small_view"],
}

SITE_ORDER = ["9", "11", "50", "51", "52", "53", "54", "55", "2", "3", "4", "60", "61", "62", "70",
              "71", "73", "74", "75", "76", "77", "5", "6", "15", "16", "17", "25", "26", "27", "28",
              "80", "8", "33", "46"]
THEMES = {
    "geo": ["55", "9", "16", "70", "73", "61", "5", "27", "74"],
    "vatten": ["52", "17"],
    "kultur": ["50", "54", "2", "3", "4", "62", "71", "76", "77", "15", "26", "28", "80", "8", "33"],
    "bio": ["51", "53", "60", "25", "6", "75", "11", "46"],
}
PICTURES = {
    "9": ["jattestenen_boulder"],
    "11": ["kungstallen_old_pine"],
    "50": ["lindmoragarden_farmhouse", "lindmoragarden_in_winter"],
    "51": ["pollarded_lime_trees"],
    "52": ["lake_from_the_jetty"],
    "54": ["net_shed_notudden"],
    "55": ["kettle_hole"],
    "2": ["root_cellar"],
    "3": ["farm_jetty"],
    "62": ["fire_lookout_tower", "view_from_the_tower"],
    "70": ["summit_view"],
    "71": ["beacon_cairn"],
    "73": ["korpstupet_cliff"],
    "76": ["norrvallen_huts", "summer_pasture_meadow"],
    "77": ["mill_foundations"],
    "5": ["sandviken_beach", "esker_sand_layers"],
    "15": ["sandtorpet_chimney_base"],
    "25": ["cranes_on_the_mire", "mire_pool"],
    "8": ["furnace_ruin", "slag_heap"],
}

# The ground that each site's text puts it on, for the content check: "lakeShore" and
# "stream" are within a few map pixels of that water; "wetland", "rock", "openLand" and
# "forest" lie inside the named area; "summit" lies inside the hill's highest contour.
SITE_GROUND = {
    "3": [("lakeShore", "Lindmorasjön")],
    "52": [("lakeShore", "Lindmorasjön")],
    "54": [("lakeShore", "Lindmorasjön")],
    "5": [("lakeShore", "Lindmorasjön")],
    "6": [("lakeShore", "Lindmorasjön"), ("stream", "Gårdsbäcken"), ("forest", "Gårdsbäcken")],
    "53": [("wetland", "Vassviken")],
    "60": [("wetland", "Tranmyren")],
    "25": [("wetland", "Tranmyren")],
    "26": [("wetland", "Tranmyren")],
    "70": [("summit", "Lindmoraberget"), ("rock", "Vårdkasen")],
    "71": [("summit", "Lindmoraberget"), ("rock", "Vårdkasen")],
    "61": [("summit", "Korpberget"), ("rock", "Korphällen")],
    "62": [("summit", "Korpberget")],
    "27": [("rock", "Jättegrytan"), ("forest", "Lindmoraberget")],
    "74": [("rock", "Stenhavet")],
    "73": [("rock", "Korpstupet")],
    "11": [("forest", "Lindmoraberget")],
    "17": [("stream", "Myrbäcken")],
    "46": [("stream", "Tjärnbäcken"), ("lakeShore", "Svarttjärn")],
    "77": [("stream", "Kvarnbäcken")],
    "8": [("stream", "Kvarnbäcken")],
    "9": [("forest", "Lindåsen")],
    "16": [("forest", "Lindåsen")],
    "75": [("forest", "Norrskogen")],
    "55": [("forest", "Lindmoragården")],
    "50": [("openLand", "Lindmoragården")],
    "76": [("openLand", "Norrvallen")],
    "15": [("openLand", "Sandtorpet")],
}


def site_theme(sid):
    return next(t for t, ids in THEMES.items() if sid in ids)


def dist_to_line(p, line):
    best = float("inf")
    for a, b in zip(line, line[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = dx * dx + dy * dy
        t = 0 if L == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / L))
        best = min(best, math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy))
    return best


# --- Output ---------------------------------------------------------------------------------

def site_record(sid):
    lat, lon = latlon_of_ground(ground(S[sid]))
    _, e, n = dec2utm(lat, lon)
    return lat, lon, round(e, 3), round(n, 3)


def corner(east, north):
    lat, lon = utm2dec(east, north)
    lat, lon = round(lat, 9), round(lon, 9)
    _, e, n = dec2utm(lat, lon)
    return dict(longitude=number_text(lon), latitude=number_text(lat),
                east=number_text(round(e, 3)), north=number_text(round(n, 3)))


def tour_window(tid):
    xs, ys = [], []
    for p in ROUTES[tid]:
        g = ground(p)
        x, y = pixel_of_en(WEST + g[0], SOUTH + g[1])
        xs.append(x)
        ys.append(y)
    margin = 30
    x0, y0 = math.floor(min(xs) - margin), math.floor(min(ys) - margin)
    x1, y1 = math.ceil(max(xs) + margin), math.ceil(max(ys) + margin)
    return x0, y0, x1 - x0, y1 - y0


def check_layout():
    problems = []
    for tid, ids in TOUR_SITES.items():
        route = ROUTES[tid]
        pos = []
        for sid in ids:
            d = dist_to_line(S[sid], route)
            if d > 0.5:
                problems.append(f"{tid}: site {sid} is {d:.1f} m off its route")
            # walking order: the first vertex that is the site
            pos.append(min(range(len(route)), key=lambda i: math.dist(route[i], S[sid])))
        if pos != sorted(pos):
            problems.append(f"{tid}: sites not in walking order: {pos}")
    for sid, p in S.items():
        g = ground(p)
        x, y = pixel_of_en(WEST + g[0], SOUTH + g[1])
        if not (0 < g[0] < AREA_W and 0 < g[1] < AREA_H) or not (
                MAP_LEFT < x < MAP_W - MAP_RIGHT and MAP_TOP < y < MAP_H - MAP_BOTTOM):
            problems.append(f"site {sid} outside the calibrated area")
        for tid2, p2 in S.items():
            if sid < tid2 and math.dist(ground(p), ground(p2)) < 40:
                problems.append(f"sites {sid} and {tid2} only {math.dist(ground(p), ground(p2)):.0f} m apart")
    lake = LAKE.ring(2)
    for name, t in TRAILS.items():
        for p in t["points"]:
            if point_in(p, lake) and t["kind"] != "boardwalk" and not name.startswith("Strandstigen"):
                problems.append(f"trail {name} enters the lake at {p}")
                break
    return problems


def point_in(p, poly):
    inside = False
    for a, b in zip(poly, poly[1:] + poly[:1]):
        if (a[1] > p[1]) != (b[1] > p[1]):
            if p[0] < a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1]):
                inside = not inside
    return inside


# --- Further features of the map ------------------------------------------------------------

def blob_ll(b, step=6, grow=0.0):
    return ll_line(b.ring(step, grow))


def buffer_line(line, half):
    """A closed outline around a line, half metres to each side."""
    left, right = [], []
    for i, p in enumerate(line):
        a, b = line[max(0, i - 1)], line[min(len(line) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        left.append((p[0] + half * nx, p[1] + half * ny))
        right.append((p[0] - half * nx, p[1] - half * ny))
    return left + right[::-1]


def lake_point_near(p):
    return LAKE.at(theta_nearest(LAKE, p))


STREAMS = [
    ("Gårdsbäcken", 1.5, [(2270, 880), (2330, 1100), (2350, 1250), (2390, 1450), (2440, 1640), shore(-12, 60),
                          shore(-12, 0)]),
    ("Västerbäcken", 2.0, [(1150, 2450), (1300, 2330), (1450, 2250), (1700, 2180), LAKE.at(180)]),
    ("Tjärnbäcken", 1.5, [TARN.at(-40), S["46"], (1990, 3260), (2120, 2950), lake_point_near((2150, 2650))]),
    ("Myrbäcken", 2.5, [BOG.at(205), (3560, 3070), S["17"], (3400, 2830), lake_point_near((3400, 2740))]),
    ("Kvarnbäcken", 4.0, [LAKE.at(0), (3800, 2340), (3850, 2290), (3960, 2010), (4150, 1600),
                          (4275, 1340), (4450, 900), (4600, 300), (4750, -500), (4800, -1150)]),
]

FOREST = [
    ("old_spruce", "Norrskogen", [(1850, 2950), (2300, 2820), (3100, 2870), (3500, 3060), (3560, 3400),
                                  (3000, 3850), (2200, 3950), (1900, 3800)]),
    ("pine_on_rock", "Lindmoraberget", hill_ring(LINDMORABERGET, 260)),
    ("pine_on_rock", "Korpberget", hill_ring(KORPBERGET, 235)),
    ("pine_on_sand", "Lindåsen", buffer_line(ESKER_CREST, 55)),
    ("deciduous", "Lindmoragården", shore_run(LAKE, THF - 16, THF + 50, -2, 4)
     + [(3300, 1750), (2950, 1600), (2450, 1600), (2250, 1780)]),
    ("birch", "Tranmyren", BOG.ring(6, 70)),
    ("pine", "Myrparkeringen", Blob(4660, 3910, 170, 110, 20, ((0.1, 3, 0.6),)).ring(12)),
    ("alder_swamp", "Gårdsbäcken", Blob(*shore(-12, 35), 45, 30, -10).ring(30)),
    ("clear_cut", None, [(4900, 700), (5600, 650), (5700, 1300), (5000, 1350)]),
    ("clear_cut", None, [(-900, 2300), (-300, 2200), (-200, 2900), (-800, 3000)]),
    ("young_forest", None, [(200, 4500), (1200, 4600), (1100, 5300), (100, 5200)]),
    ("young_forest", None, [(3400, -300), (4300, -250), (4200, 300), (3350, 350)]),
    ("clear_cut", None, [(4950, -2150), (5650, -2250), (5700, -2750), (5000, -2800)]),
    ("young_forest", None, [(300, -900), (1000, -850), (950, -1350), (250, -1400)]),
]

OPEN_LAND = [
    ("yard", "Lindmoragården", Blob(2620, 1745, 200, 95, 8)),
    ("meadow", "Lindparken", Blob(2470, 1810, 55, 35, 20)),
    ("pasture", "Norrvallen", Blob(2700, 3100, 150, 95, -15, ((0.08, 3, 0.4),))),
    ("old_field", "Sandtorpet", Blob(2170, 1560, 95, 60, 5, ((0.1, 2, 0.0),))),
    ("field", "Lindmora by", Blob(600, 0, 420, 260, 10, ((0.07, 3, 1.0),))),
    ("field", "Myrbacken", Blob(4600, 4920, 360, 210, -5, ((0.06, 3, 2.0),))),
]

ROCK_AREAS = [
    ("bare_rock", "Vårdkasen", Blob(1130, 3110, 95, 60, 25, ((0.12, 3, 0.2),))),
    ("bare_rock", "Korphällen", Blob(4515, 2930, 85, 55, -15, ((0.12, 3, 1.2),))),
    ("bare_rock", None, Blob(1020, 2900, 45, 30, 40, ((0.15, 3, 0.5),))),
    ("bare_rock", "Jättegrytan", Blob(S["27"][0] - 10, S["27"][1] - 5, 40, 25, -30, ((0.15, 3, 0.9),))),
    ("boulder_field", "Stenhavet", Blob(1340, 2530, 75, 40, 35, ((0.1, 3, 0.3),))),
    ("scree", "Korpstupet", Blob(4245, 2860, 35, 95, -5, ((0.1, 3, 0.0),))),
]
CLIFFS = [("Korpstupet", [(4300, 3030), (4268, 2920), (4272, 2800), (4300, 2700)])]

ROADS = [
    ("Länsvägen", "county_road", [(-1500, -350), (600, -250), (2350, -400), (4800, -250), (6800, -450)]),
    ("Lindmoravägen", "gravel_road", [(2350, -400), (2420, 200), (2500, 900), (2480, 1300), PARKING_MAIN]),
    ("Myrvägen", "gravel_road", [(4200, 6400), (4300, 5300), (4600, 4900), (4620, 4500), (4580, 4320),
                                 PARKING_MYR]),
    (None, "gravel_road", [(600, -250), (640, 250)]),
    (None, "gravel_road", [(1300, -290), (1330, -600), (1420, -800)]),
]
PARKINGS = [("Lindmoragården", PARKING_MAIN), ("Myrparkeringen", PARKING_MYR)]

PARK_BOUNDARY = [(800, 650), (2300, 750), (3300, 650), (4400, 750), (4950, 1400), (5150, 2700),
                 (5050, 3700), (4900, 4150), (4300, 4450), (3000, 4350), (1500, 4300), (500, 3900),
                 (300, 2700), (450, 1400)]

BUILDINGS = [
    ("visitor_centre", "Lindmoragården", FARM),
    ("root_cellar", None, S["2"]),
    ("net_shed", None, S["54"]),
    ("bathing_place", "Sandviken", S["5"]),
    ("picnic_place", "Lindparken", (2470, 1810)),
    ("charcoal_kiln", None, S["4"]),
    ("croft_ruin", "Sandtorpet", S["15"]),
    ("beacon_cairn", "Vårdkasen", S["71"]),
    ("lookout_tower", None, S["62"]),
    ("hay_barn", None, S["26"]),
    ("huts", "Norrvallen", (2720, 3115)),
    ("cabin", None, S["28"]),
    ("mill_ruin", None, S["77"]),
    ("furnace_ruin", "Lindmora hytta", S["8"]),
    ("tar_pit", None, S["80"]),
    ("mine_pit", None, S["33"]),
    ("boulder", "Jättestenen", S["9"]),
    ("pothole", "Jättegrytan", S["27"]),
    ("old_tree", "Kungstallen", S["11"]),
    ("beaver_dam", None, S["46"]),
    ("footbridge", None, S["17"]),
    ("kettle_hole", "Dödisgropen", S["55"]),
]
JETTIES = [("Gårdsbryggan", S["3"], shore(-3, -35)), (None, S["52"], shore(12, -30)),
           (None, S["54"], shore(44, -20))]

SPOT_HEIGHTS = [("Lindmoraberget", 318, S["71"]), ("Korpberget", 262, KORPBERGET["summit"]),
                ("Lindmorasjön", 196, (2750, 2350)), ("Svarttjärn", 212, TARN.c),
                ("Tranmyren", 214, BOG.c), ("Lindåsen", 221, (1830, 1450))]

PLACES = [
    ("lake", "Lindmorasjön", (2900, 2300)), ("island", "Getholmen", ISLAND_GET.c),
    ("island", "Tallholmen", ISLAND_TALL.c), ("bay", "Vassviken", shore(REEDS_BAY, -70)),
    ("point", "Notudden", shore(46, -10)), ("bay", "Sandviken", LAKE.off(SANDVIKEN_TH, -60)),
    ("esker", "Lindåsen", (1800, 1300)), ("hill", "Lindmoraberget", (1050, 2950)),
    ("summit", "Vårdkasen", (1090, 3170)), ("boulder_field", "Stenhavet", (1380, 2480)),
    ("tarn", "Svarttjärn", TARN.c), ("tarn", "Lomtjärnen", LOMTJARN.c), ("forest", "Norrskogen", (2500, 3600)),
    ("pasture", "Norrvallen", (2700, 3160)), ("mire", "Tranmyren", (4180, 3480)),
    ("hill", "Korpberget", (4600, 2850)), ("cliff", "Korpstupet", (4330, 2830)),
    ("stream", "Myrbäcken", (3470, 2930)), ("stream", "Kvarnbäcken", (4080, 1780)),
    ("stream", "Gårdsbäcken", (2320, 1080)), ("stream", "Västerbäcken", (1600, 2205)),
    ("stream", "Tjärnbäcken", (2060, 3100)), ("croft", "Sandtorpet", (2170, 1620)),
    ("farm", "Lindmoragården", (2600, 1720)), ("hamlet", "Lindmora by", (600, 0)),
    ("hamlet", "Myrbacken", (4600, 4920)), ("parking", "Myrparkeringen", (4790, 3990)),
    ("road", "Lindmoravägen", (2450, 500)), ("road", "Myrvägen", (4610, 4650)),
    ("road", "Kvarnvägen", (3400, 1650)), ("meadow", "Lindparken", (2470, 1810)),
]


FORMAT = (
    "Lindmora national park, the features of the park map. Every point is [latitude, longitude] "
    "in decimal degrees on WGS 84; convert with the app's UTM conversion (zone 33) and map to "
    "pixels with the calibration in 'map' (north up; x = left + width*(E-west)/(east-west), "
    "y = top + height*(north-N)/(north-south)). Outlines ('outline', 'shore', 'ring') are closed "
    "rings without the first point repeated; lines ('line', 'route') are open. Draw in this order: "
    "'forest' (over the base forest type 'map.baseForest'), 'openLand', 'wetlands', 'rock', "
    "'contours', 'lakes' (islands on top), 'streams', 'cliffs', 'roads', 'paths', 'parking', "
    "'buildings', 'spotHeights', 'places' (labels). 'tours' are the tours' routes along the "
    "paths, each passing its sites ('siteIds', in walking order) as vertices; the tour overlays "
    "follow them. 'siteGround' names the ground that a site's text puts it on: lakeShore and stream "
    "(within a few map pixels of that lake's shore or that stream), wetland, rock, openLand, forest (inside "
    "the named area), summit (inside the named hill's highest contour). Kinds: forest old_spruce|pine|pine_on_rock|pine_on_sand|deciduous|birch|alder_swamp|"
    "clear_cut|young_forest; openLand yard|meadow|pasture|old_field|field; wetlands mire|reed; "
    "rock bare_rock|boulder_field|scree; paths path|accessible (gravel, wheelchair)|hard (rough, "
    "steep)|boardwalk|forest_road|jetty; roads county_road|gravel_road. Heights in metres above sea "
    "level. Generated by tools/park/make_park.py; edit that, not this file.")


def build_geography():
    nw, se = corner(CAL_WEST, CAL_NORTH), corner(CAL_EAST, CAL_SOUTH)
    geo = {
        "format": FORMAT,
        "map": {
            "width": MAP_W, "height": MAP_H, "metresPerPixel": METRES_PER_PIXEL, "utmZone": ZONE,
            "calibratedArea": {"x": MAP_LEFT, "y": MAP_TOP, "width": MAP_W - MAP_LEFT - MAP_RIGHT,
                               "height": MAP_H - MAP_TOP - MAP_BOTTOM},
            "northWest": {k: float(v) for k, v in nw.items()},
            "southEast": {k: float(v) for k, v in se.items()},
            "baseForest": "spruce",
        },
        "park": {"name": "Lindmora nationalpark", "boundary": ll_line(PARK_BOUNDARY)},
        "lakes": [
            {"name": "Lindmorasjön", "level": 196, "shore": blob_ll(LAKE, 2),
             "islands": [{"name": "Getholmen", "shore": blob_ll(ISLAND_GET, 20)},
                         {"name": "Tallholmen", "shore": blob_ll(ISLAND_TALL, 24)}]},
            {"name": "Svarttjärn", "level": 212, "shore": blob_ll(TARN, 10), "islands": []},
            {"name": "Lomtjärnen", "level": 188, "shore": blob_ll(LOMTJARN, 10), "islands": []},
        ],
        "streams": [{"name": n, "widthMetres": w, "line": ll_line(catmull(pts, 6))} for n, w, pts in STREAMS],
        "wetlands": [
            {"kind": "mire", "name": "Tranmyren", "outline": blob_ll(BOG, 5),
             "pools": [blob_ll(Blob(4160, 3330, 28, 16, 35), 30), blob_ll(Blob(4230, 3390, 20, 12, 10), 30),
                       blob_ll(Blob(3980, 3420, 18, 12, 50), 30)]},
            {"kind": "reed", "name": "Vassviken",
             "outline": ll_line(shore_run(LAKE, THF + REEDS_BAY - 9, THF + REEDS_BAY + 9, 2, 3)
                                + shore_run(LAKE, THF + REEDS_BAY + 7, THF + REEDS_BAY - 7, -55, 3))},
            {"kind": "reed", "name": None,
             "outline": ll_line(shore_run(LAKE, SANDVIKEN_TH + 20, SANDVIKEN_TH + 30, 2, 3)
                                + shore_run(LAKE, SANDVIKEN_TH + 29, SANDVIKEN_TH + 21, -35, 3))},
            {"kind": "mire", "name": None, "outline": blob_ll(Blob(4480, -900, 230, 120, 8, ((0.1, 3, 0.4),)), 8),
             "pools": []},
        ],
        "openLand": [{"kind": k, "name": n, "outline": blob_ll(b, 8)} for k, n, b in OPEN_LAND],
        "rock": [{"kind": k, "name": n, "outline": blob_ll(b, 20)} for k, n, b in ROCK_AREAS],
        "cliffs": [{"name": n, "heightMetres": 25, "line": ll_line(catmull(pts, 4))} for n, pts in CLIFFS],
        "contours": [{"hill": h["name"], "height": z, "ring": ll_line(hill_ring(h, z))}
                     for h, zs in ((LINDMORABERGET, (220, 240, 260, 280, 300)), (KORPBERGET, (220, 240)))
                     for z in zs],
        "spotHeights": [{"name": n, "height": z, "point": ll(p)} for n, z, p in SPOT_HEIGHTS],
        "forest": [{"kind": k, "name": n, "outline": ll_line(pts)} for k, n, pts in FOREST],
        "paths": [{"name": n, "kind": t["kind"], "line": ll_line(t["points"])} for n, t in TRAILS.items()]
        + [{"name": n, "kind": "jetty", "line": ll_line([a, b])} for n, a, b in JETTIES],
        "roads": [{"name": n, "kind": k, "line": ll_line(catmull(pts, 6))} for n, k, pts in ROADS],
        "parking": [{"name": n, "point": ll(p), "outline": blob_ll(Blob(p[0], p[1], 35, 22, 15), 45)}
                    for n, p in PARKINGS],
        "buildings": [{"kind": k, "name": n, "point": ll(p)} for k, n, p in BUILDINGS],
        "places": [{"kind": k, "name": n, "point": ll(p)} for k, n, p in PLACES],
        "siteGround": [{"siteId": sid, "ground": g, "feature": f} for sid in SITE_ORDER
                       for g, f in SITE_GROUND.get(sid, [])],
        "tours": [{"tourId": tid, "overlay": "map0" + tid[-1], "siteIds": TOUR_SITES[tid],
                   "lengthMetres": round(length_m(ROUTES[tid])), "route": ll_line(ROUTES[tid])}
                  for tid in sorted(ROUTES)],
    }
    return geo


def build_content():
    rows = [corner(CAL_WEST, CAL_SOUTH), corner(CAL_WEST, CAL_NORTH), corner(CAL_EAST, CAL_SOUTH),
            corner(CAL_EAST, CAL_NORTH)]
    tours = []
    for i, tid in enumerate(sorted(TOUR_SITES), start=1):
        x, y, w, h = tour_window(tid)
        tours.append({
            "tourId": tid,
            "title": f"tour{i}Title",
            "subTitle": f"tour{i}SubTitle",
            "description": f"tour{i}Description",
            "distance": f"tour{i}Distance",
            "time": f"tour{i}Time",
            "rewardId": f"r0{i}",
            "icons": TOUR_ICONS[tid],
            "facebookMessage": f"tour{i}FacebookMessage",
            "completeMessage": f"tour{i}CompleteMessage",
            "mapInfo": {"overlay": f"map0{i}", "x": str(x), "y": str(y), "width": str(w), "height": str(h)},
            "locationIds": TOUR_SITES[tid],
        })
    sites = []
    for sid in SITE_ORDER:
        lat, lon, e, n = site_record(sid)
        names = PICTURES.get(sid, [])
        sites.append({
            "locationId": sid,
            "heading": f"title{sid}",
            "subHeading": f"subhead{sid}",
            "description": f"description{sid}",
            "longitudeTop": number_text(lon),
            "lattitudeLeft": number_text(lat),
            "longitudeBottom": number_text(lon),
            "lattitudeRight": number_text(lat),
            "east": number_text(e),
            "north": number_text(n),
            "theme": site_theme(sid),
            "images": [f"assets/images/{sid}_{nm}.png" for nm in names],
            "images_thumb": [f"assets/thumbs/Thumb_{sid}_{nm}.jpg" for nm in names],
        })
    return {"mapCoordinateInfo": rows, "tours": tours, "sites": sites}


def docs_tables(content, geo):
    out = ["## Coordinates", "",
           "Generated by `tools/park/make_park.py`; do not edit by hand below this line.", ""]
    m = geo["map"]
    out += [f"Map picture {m['width']} × {m['height']} map pixels at {number_text(METRES_PER_PIXEL)} m "
            f"per pixel; calibrated area {m['calibratedArea']['width']} × {m['calibratedArea']['height']} "
            f"pixels from ({MAP_LEFT}, {MAP_TOP}); UTM zone {ZONE} N.", "",
            "Calibration corners, in the order of the content table:", "",
            "| Row | Corner | Latitude | Longitude | East | North |", "|---|---|---|---|---|---|"]
    for i, (r, name) in enumerate(zip(content["mapCoordinateInfo"],
                                      ["south-west", "north-west", "south-east", "north-east"]), 1):
        out.append(f"| {i} | {name} | {r['latitude']} | {r['longitude']} | {r['east']} | {r['north']} |")
    out += ["", "Tours (windows in map pixels; lengths along the route):", "",
            "| Tour | Length | Suggested time | Window x, y, width, height | Sites |", "|---|---|---|---|---|"]
    times = {"t001": "60 min", "t002": "1 hr", "t003": "1.5 hr (with a swim)", "t004": "3.5 hr"}
    for t, g in zip(content["tours"], geo["tours"]):
        mi = t["mapInfo"]
        out.append(f"| {t['tourId']} | {g['lengthMetres'] / 1000:.1f} km ({g['lengthMetres']} m) | "
                   f"{times[t['tourId']]} | {mi['x']}, {mi['y']}, {mi['width']}, {mi['height']} | "
                   f"{len(t['locationIds'])} |")
    out += ["", "Sites (pixel = position on the map picture):", "",
            "| Id | Theme | Latitude | Longitude | East | North | Pixel | Pictures |",
            "|---|---|---|---|---|---|---|---|"]
    for s in content["sites"]:
        x, y = pixel_of_en(float(s["east"]), float(s["north"]))
        sid = s["locationId"]
        pics = ", ".join(os.path.basename(i) for i in s["images"]) or "—"
        out.append(f"| {sid} | {s['theme']} | {s['lattitudeLeft']} | {s['longitudeTop']} | {s['east']} | "
                   f"{s['north']} | {x:.0f}, {y:.0f} | {pics} |")
    return "\n".join(out) + "\n"


def main():
    problems = check_layout()
    for h in (LINDMORABERGET, KORPBERGET):
        for z in (220, 240):
            ring = hill_ring(h, z)
            for water in (LAKE.ring(2), TARN.ring(4), BOG.ring(4)):
                if any(point_in(p, water) for p in ring):
                    problems.append(f"{h['name']} contour {z} runs into water or mire")
    if problems:
        raise SystemExit("layout problems:\n  " + "\n  ".join(problems))
    geo = build_geography()
    content = build_content()
    os.makedirs(os.path.join(ROOT, "assets", "content"), exist_ok=True)
    with open(os.path.join(ROOT, "assets", "content", "geography.json"), "w", encoding="utf-8") as f:
        text = json.dumps(geo, ensure_ascii=False, indent=1)
        # One point per line keeps the file readable and its diffs small.
        text = re.sub(r"\[\s*(-?[0-9.]+),\s*(-?[0-9.]+)\s*\]", r"[\1, \2]", text)
        f.write(text + "\n")
    with open(os.path.join(ROOT, "assets", "content", "content.json"), "w", encoding="utf-8") as f:
        json.dump(content, f, ensure_ascii=False, indent=2)
        f.write("\n")
    doc_path = os.path.join(ROOT, "docs", "park.md")
    with open(doc_path, encoding="utf-8") as f:
        doc = f.read()
    doc = re.split(r"^## Coordinates\n", doc, flags=re.M)[0].rstrip("\n") + "\n\n" + docs_tables(content, geo)
    with open(doc_path, "w", encoding="utf-8") as f:
        f.write(doc)
    for t in geo["tours"]:
        print(t["tourId"], t["lengthMetres"], "m")


if __name__ == "__main__":
    main()
