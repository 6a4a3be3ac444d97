"""Published facts about the Sun, the planets and their satellites, entered by hand.

Radii: IAU WGCCRE report 2015 (Archinal et al. 2018), mean radii for the small satellites.
Magnitudes: V(1,0) of the Astronomical Almanac / Mallama & Hilton (2018).
Planet orbits: J2000 mean elements of the JPL "Keplerian Elements for Approximate Positions of the
Major Planets" (Standish, table 1, valid 1800-2050); a, e, i, node, longitude of perihelion, mean
longitude, epoch JD 2451545.0.
Satellite orbits: JPL Solar System Dynamics "Planetary Satellite Mean Elements", a in km, e,
argument of periapsis w, mean anomaly M, inclination i and node to the reference plane, mean motion
n (deg/day), period P (days), periods of the argument of periapsis Pw and of the node Pnode (years;
0 where no precession is modelled), and the pole (RA, Dec) of the Laplace plane. The angles hold at
the epoch of the satellite's system (SATELLITE_EPOCHS), which is not J2000 for every system.
"""

SUN = dict(name='Sun', jp='太陽', radius=695700.0, polar=1.0)

# name, Japanese name, equatorial radius km, polar/equatorial, V(1,0), colour, texture,
# elements (a AU, e, i, node, longitude of perihelion, mean longitude), ring
PLANETS = [
    dict(name='Mercury', jp='水星', radius=2440.53, polar=0.99907, mag=-0.42,
         color=(0.70, 0.68, 0.65), texture='mercury.jpg',
         elements=(0.38709927, 0.20563593, 7.00497902, 48.33076593, 77.45779628, 252.25032350)),
    dict(name='Venus', jp='金星', radius=6051.8, polar=1.0, mag=-4.40,
         color=(1.00, 0.95, 0.80), texture='venus.jpg',
         elements=(0.72333566, 0.00677672, 3.39467605, 76.67984255, 131.60246718, 181.97909950)),
    dict(name='Earth', jp='地球', radius=6378.14, polar=0.996647, mag=-3.86,
         color=(0.55, 0.65, 0.90), texture='earth.jpg',
         elements=(1.00000261, 0.01671123, -0.00001531, 0.0, 102.93768193, 100.46457166)),
    dict(name='Mars', jp='火星', radius=3396.19, polar=0.994114, mag=-1.52,
         color=(0.90, 0.55, 0.35), texture='mars.jpg',
         elements=(1.52371034, 0.09339410, 1.84969142, 49.55953891, -23.94362959, -4.55343205)),
    dict(name='Jupiter', jp='木星', radius=71492.0, polar=0.935126, mag=-9.40,
         color=(0.90, 0.82, 0.70), texture='jupiter.jpg',
         elements=(5.20288700, 0.04838624, 1.30439695, 100.47390909, 14.72847983, 34.39644051)),
    dict(name='Saturn', jp='土星', radius=60268.0, polar=0.902038, mag=-8.88,
         color=(0.95, 0.88, 0.65), texture='saturn.jpg',
         elements=(9.53667594, 0.05386179, 2.48599187, 113.66242448, 92.59887831, 49.95424423),
         # C ring inner edge 74,658 km to the F ring 140,220 km, the span of the ring profile
         ring=(74658.0 / 60268.0, 140220.0 / 60268.0), ring_texture='saturn_ring.png'),
    dict(name='Uranus', jp='天王星', radius=25559.0, polar=0.977073, mag=-7.19,
         color=(0.70, 0.90, 0.95), texture='uranus.jpg',
         elements=(19.18916464, 0.04725744, 0.77263783, 74.01692503, 170.95427630, 313.23810451),
         # ring 6 at 41,837 km to the epsilon ring at 51,149 km
         ring=(41837.0 / 25559.0, 51149.0 / 25559.0), ring_texture='uranus_ring.png'),
    dict(name='Neptune', jp='海王星', radius=24764.0, polar=0.982919, mag=-6.87,
         color=(0.45, 0.60, 0.95), texture='neptune.jpg',
         elements=(30.06992276, 0.00859048, 1.77004347, 131.78422574, 44.96476227, -55.12002969)),
    dict(name='Pluto', jp='冥王星', radius=1188.3, polar=1.0, mag=-1.0,
         color=(0.85, 0.75, 0.65), texture='pluto.jpg',
         elements=(39.48211675, 0.24882730, 17.14001206, 110.30393684, 224.06891629, 238.92903833)),
]

# Rates per Julian century of the same table (a, e, i, node, perihelion, mean longitude); used
# by the series converter to check the hand-entered elements and for Pluto's orbit.
PLANET_RATES = {
    'Pluto': (-0.00031596, 0.00005170, 0.00004818, -0.01183482, -0.04062942, 145.20780515),
}

LAPLACE = 'Laplace'
ECLIPTIC = 'Ecliptic'

# Epoch (JD, TT) of the mean elements of each planet's satellites: each system's table is taken
# from a different ephemeris and keeps that ephemeris' epoch. The mean longitudes node + w + M
# agree with the Galilean theory E5 (Lieske) at 1997 Jan 16.0 and with GUST86 (Laskar & Jacobson)
# at 1980 Jan 1.0, and at these epochs every synchronous satellite turns the meridian that its IAU
# rotation model places at longitude 0 to its planet.
SATELLITE_EPOCHS = {
    'Earth': 2451545.0,     # 2000 Jan 1.5
    'Mars': 2433282.5,      # 1950 Jan 1.0
    'Jupiter': 2450464.5,   # 1997 Jan 16.0
    'Saturn': 2451545.0,    # 2000 Jan 1.5
    'Uranus': 2444239.5,    # 1980 Jan 1.0
    'Neptune': 2451545.0,   # 2000 Jan 1.5
    'Pluto': 2451545.0,     # 2000 Jan 1.5
}

# Systems whose table gives the Laplace pole as the planet's IAU north pole while the satellites
# go round it clockwise: node, w and M count in the satellites' direction of motion from the
# ascending node of that plane on the equator (as GUST86 counts them). The files hold the opposite
# pole, about which the orbits turn counter-clockwise, and its node, 180 degrees away.
CLOCKWISE_LAPLACE_POLE = {'Uranus'}

# Satellite elements: a km, e, w, M, i, node, n deg/day, P days, Pw years, Pnode years
# (JPL's Pnode is the period of the node's regression; the files hold the signed period the
# reader needs, see make_ssystem.py), reference plane, pole RA, Dec.
SATELLITES = [
    dict(parent='Earth', name='Moon', jp='月', radius=1737.4, polar=1.0, mag=0.21,
         color=(0.80, 0.80, 0.78), texture='moon.jpg',
         orbit=(384400, 0.0554, 318.15, 135.27, 5.16, 125.08, 13.176358, 27.322, 5.997, 18.600,
                ECLIPTIC, 0, 0)),
    dict(parent='Mars', name='Phobos', jp='フォボス', radius=11.08, polar=0.82, mag=11.8,
         color=(0.55, 0.50, 0.45), texture='phobos.jpg',
         orbit=(9376, 0.0151, 150.057, 91.059, 1.075, 207.784, 1128.8447569, 0.3189, 1.1316,
                2.2631, LAPLACE, 317.724, 52.924)),
    dict(parent='Mars', name='Deimos', jp='ダイモス', radius=6.2, polar=0.84, mag=12.89,
         color=(0.60, 0.55, 0.50), texture='deimos.jpg',
         orbit=(23458, 0.0002, 260.729, 325.329, 1.788, 24.525, 285.1618790, 1.2624, 27.3659,
                54.5643, LAPLACE, 316.700, 53.564)),
    dict(parent='Jupiter', name='Io', jp='イオ', radius=1821.6, polar=1.0, mag=-1.68,
         color=(0.95, 0.90, 0.55), texture='io.jpg',
         orbit=(421800, 0.0041, 84.129, 342.021, 0.036, 43.977, 203.4889583, 1.769, 1.625,
                7.420, LAPLACE, 268.057, 64.495)),
    dict(parent='Jupiter', name='Europa', jp='エウロパ', radius=1560.8, polar=1.0, mag=-1.41,
         color=(0.90, 0.85, 0.75), texture='europa.jpg',
         orbit=(671100, 0.0094, 88.970, 171.016, 0.466, 219.106, 101.3747242, 3.551, 1.384,
                30.184, LAPLACE, 268.084, 64.506)),
    dict(parent='Jupiter', name='Ganymede', jp='ガニメデ', radius=2631.2, polar=1.0, mag=-2.09,
         color=(0.75, 0.72, 0.68), texture='ganymede.jpg',
         orbit=(1070400, 0.0013, 192.417, 317.540, 0.177, 63.552, 50.3176072, 7.155, 63.549,
                137.812, LAPLACE, 268.168, 64.543)),
    dict(parent='Jupiter', name='Callisto', jp='カリスト', radius=2410.3, polar=1.0, mag=-1.05,
         color=(0.55, 0.50, 0.45), texture='callisto.jpg',
         orbit=(1882700, 0.0074, 52.643, 181.408, 0.192, 298.848, 21.5710728, 16.690, 0.0,
                577.0, LAPLACE, 268.639, 64.749)),
    dict(parent='Saturn', name='Mimas', jp='ミマス', radius=198.2, polar=1.0, mag=3.3,
         color=(0.80, 0.80, 0.80), texture='mimas.jpg',
         orbit=(185539, 0.0196, 332.499, 14.848, 1.574, 173.027, 381.9944948, 0.942, 0.493,
                0.985, LAPLACE, 40.590, 83.539)),
    dict(parent='Saturn', name='Enceladus', jp='エンケラドス', radius=252.1, polar=1.0, mag=2.1,
         color=(0.95, 0.95, 0.95), texture='enceladus.jpg',
         orbit=(238042, 0.0000, 0.076, 199.686, 0.003, 342.507, 262.7318978, 1.370, 0.0, 0.0,
                LAPLACE, 40.587, 83.539)),
    dict(parent='Saturn', name='Tethys', jp='テティス', radius=531.1, polar=1.0, mag=0.6,
         color=(0.90, 0.90, 0.90), texture='tethys.jpg',
         orbit=(294672, 0.0001, 45.202, 243.367, 1.091, 259.842, 190.6979109, 1.888, 0.0, 0.0,
                LAPLACE, 40.587, 83.539)),
    dict(parent='Saturn', name='Dione', jp='ディオネ', radius=561.4, polar=1.0, mag=0.8,
         color=(0.85, 0.85, 0.85), texture='dione.jpg',
         orbit=(377415, 0.0022, 284.315, 322.232, 0.028, 290.415, 131.5349307, 2.737, 0.0, 0.0,
                LAPLACE, 40.587, 83.539)),
    dict(parent='Saturn', name='Rhea', jp='レア', radius=763.8, polar=1.0, mag=0.1,
         color=(0.85, 0.85, 0.82), texture='rhea.jpg',
         orbit=(527068, 0.0002, 241.619, 179.781, 0.333, 351.042, 79.6900459, 4.518, 0.0, 0.0,
                LAPLACE, 40.578, 83.537)),
    dict(parent='Saturn', name='Titan', jp='タイタン', radius=2574.7, polar=1.0, mag=-1.28,
         color=(0.90, 0.70, 0.40), texture='titan.jpg',
         orbit=(1221865, 0.0288, 180.532, 163.310, 0.306, 28.060, 22.5769756, 15.945, 351.6,
                703.2, LAPLACE, 36.213, 83.537)),
    dict(parent='Saturn', name='Iapetus', jp='イアペトゥス', radius=734.5, polar=1.0, mag=1.5,
         color=(0.70, 0.65, 0.55), texture='iapetus.jpg',
         orbit=(3560854, 0.0293, 271.606, 201.789, 8.298, 81.105, 4.5379416, 79.331, 0.0, 0.0,
                LAPLACE, 288.818, 78.748)),
    dict(parent='Uranus', name='Miranda', jp='ミランダ', radius=235.8, polar=1.0, mag=3.6,
         color=(0.75, 0.75, 0.75), texture='miranda.jpg',
         orbit=(129846, 0.0013, 68.312, 311.330, 4.338, 326.438, 254.6906576, 1.413, 0.0, 0.0,
                LAPLACE, 257.311, -15.175)),
    dict(parent='Uranus', name='Ariel', jp='アリエル', radius=578.9, polar=1.0, mag=1.45,
         color=(0.80, 0.80, 0.80), texture='ariel.jpg',
         orbit=(190929, 0.0012, 115.349, 39.481, 0.041, 22.394, 142.8356579, 2.520, 0.0, 0.0,
                LAPLACE, 257.311, -15.175)),
    dict(parent='Uranus', name='Umbriel', jp='ウンブリエル', radius=584.7, polar=1.0, mag=2.10,
         color=(0.60, 0.60, 0.60), texture='umbriel.jpg',
         orbit=(265986, 0.0039, 84.709, 12.469, 0.128, 33.485, 86.8688929, 4.144, 0.0, 0.0,
                LAPLACE, 257.311, -15.175)),
    dict(parent='Uranus', name='Titania', jp='チタニア', radius=788.4, polar=1.0, mag=1.02,
         color=(0.75, 0.72, 0.70), texture='titania.jpg',
         orbit=(436298, 0.0011, 284.400, 24.614, 0.079, 99.771, 41.3514246, 8.706, 0.0, 0.0,
                LAPLACE, 257.311, -15.175)),
    dict(parent='Uranus', name='Oberon', jp='オベロン', radius=761.4, polar=1.0, mag=1.23,
         color=(0.72, 0.68, 0.65), texture='oberon.jpg',
         orbit=(583511, 0.0014, 104.400, 283.088, 0.068, 279.771, 26.7394888, 13.463, 0.0, 0.0,
                LAPLACE, 257.311, -15.175)),
    dict(parent='Neptune', name='Triton', jp='トリトン', radius=1353.4, polar=1.0, mag=-1.24,
         color=(0.85, 0.80, 0.78), texture='triton.jpg',
         orbit=(354759, 0.0000, 66.142, 352.257, 156.865, 177.608, 61.2572637, 5.877, 0.0,
                688.0, LAPLACE, 299.36, 43.46)),
    dict(parent='Neptune', name='Nereid', jp='ネレイド', radius=170.0, polar=1.0, mag=4.0,
         color=(0.70, 0.70, 0.70), texture='',
         orbit=(5513818, 0.7507, 281.117, 359.341, 7.090, 335.570, 0.9996276, 360.14, 0.0, 0.0,
                ECLIPTIC, 0, 0)),
    dict(parent='Pluto', name='Charon', jp='カロン', radius=606.0, polar=1.0, mag=1.0,
         color=(0.75, 0.72, 0.70), texture='charon.jpg',
         orbit=(19591, 0.0002, 146.106, 131.070, 0.080, 26.928, 56.3625210, 6.387, 0.0, 0.0,
                LAPLACE, 132.993, -6.163)),
]
