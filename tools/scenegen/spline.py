"""The smooth centre line of a road: a centripetal Catmull-Rom curve through the road's points,
sampled every few metres. Roads, the terrain flattened under them and anything laid along a road
read the same samples, so they meet without seams."""
import math


def _xyz(p):
    return (p[0], p[1], p[2] if len(p) > 2 else 0.0)


def _catmull_rom(p0, p1, p2, p3, t):
    # Centripetal parametrisation: no cusps or overshoot where points are unevenly spaced.
    def knot(ti, a, b):
        return ti + max(math.dist((a[0], a[1]), (b[0], b[1])), 1e-6) ** 0.5

    t0 = 0.0
    t1 = knot(t0, p0, p1)
    t2 = knot(t1, p1, p2)
    t3 = knot(t2, p2, p3)
    u = t1 + (t2 - t1) * t

    def lerp(a, b, ta, tb):
        w = (u - ta) / (tb - ta)
        return tuple(a[k] + (b[k] - a[k]) * w for k in range(3))

    a1 = lerp(p0, p1, t0, t1)
    a2 = lerp(p1, p2, t1, t2)
    a3 = lerp(p2, p3, t2, t3)
    b1 = lerp(a1, a2, t0, t2)
    b2 = lerp(a2, a3, t1, t3)
    return lerp(b1, b2, t1, t2)


def centre_line(points, step=3.0):
    """Samples (x, z, y) about `step` metres apart along the smooth curve through `points`
    ((x, z) or (x, z, y)); the first and last points are kept exactly. A straight run stays
    straight, and the curve passes through every given point."""
    pts = [_xyz(p) for p in points]
    if len(pts) < 2:
        return pts
    # Mirrored end points, so the curve leaves the first point along the first segment.
    first = tuple(2 * pts[0][k] - pts[1][k] for k in range(3))
    last = tuple(2 * pts[-1][k] - pts[-2][k] for k in range(3))
    ext = [first] + pts + [last]
    slopes = _rise_slopes(pts)
    out = [pts[0]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        run = math.dist((p1[0], p1[1]), (p2[0], p2[1]))
        n = max(1, int(math.ceil(run / step)))
        for s in range(1, n + 1):
            q = p2 if s == n else _catmull_rom(p0, p1, p2, p3, s / n)
            y = p2[2] if s == n else _rise(p1[2], p2[2], slopes[i - 1] * run, slopes[i] * run, s / n)
            out.append(tuple(round(c, 3) for c in (q[0], q[1], y)))
    return out


def _rise_slopes(pts):
    """The climb (dy per metre) of the road at each point: level at its ends and where it turns
    from climbing to falling, so a ramp neither overshoots its deck nor dips into the ground."""
    d = []
    for a, b in zip(pts, pts[1:]):
        d.append((b[2] - a[2]) / max(math.dist((a[0], a[1]), (b[0], b[1])), 1e-6))
    m = [0.0] * len(pts)
    for i in range(1, len(pts) - 1):
        if d[i - 1] * d[i] > 0:
            m[i] = 2.0 / (1.0 / d[i - 1] + 1.0 / d[i])
    return m


def _rise(y0, y1, m0, m1, t):
    # Cubic Hermite between two heights with the given end slopes (times the run).
    t2, t3 = t * t, t * t * t
    return (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * m1


def headings(samples):
    """The unit direction (dx, dz) of the curve at each sample."""
    out = []
    for i in range(len(samples)):
        a = samples[max(i - 1, 0)]
        b = samples[min(i + 1, len(samples) - 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dz) or 1.0
        out.append((dx / n, dz / n))
    return out


def curvature(samples):
    """The signed curvature (1/m; the sign says which way the road turns) at each sample, from
    the turn between its neighbours."""
    hs = headings(samples)
    out = []
    for i in range(len(samples)):
        a, b = hs[max(i - 1, 0)], hs[min(i + 1, len(samples) - 1)]
        pa, pb = samples[max(i - 1, 0)], samples[min(i + 1, len(samples) - 1)]
        length = math.dist((pa[0], pa[1]), (pb[0], pb[1])) or 1.0
        turn = math.atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1])
        out.append(turn / length)
    return out


def straight_runs(samples, tol=0.03):
    """The centre line as straight runs (pairs of sample indices) that stay within tol metres
    of every sample between their ends: a box laid along each run follows the curve."""
    out, i = [], 0
    while i < len(samples) - 1:
        j = i + 1
        while j + 1 < len(samples) and all(_off_chord(samples[i], samples[j + 1], samples[m]) <= tol
                                           for m in range(i + 1, j + 1)):
            j += 1
        out.append((i, j))
        i = j
    return out


def _off_chord(a, b, p):
    # How far p lies from the straight line a-b.
    ab = [b[k] - a[k] for k in range(3)]
    ap = [p[k] - a[k] for k in range(3)]
    n2 = sum(c * c for c in ab) or 1e-9
    t = max(0.0, min(1.0, sum(ab[k] * ap[k] for k in range(3)) / n2))
    return math.dist(p, [a[k] + ab[k] * t for k in range(3)])
