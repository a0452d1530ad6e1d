#!/usr/bin/env python3
"""Reference values for the indicator tests, from the plain definitions.

Input (stdin): a line with N, four lines of N numbers (high, low, close,
volume), then one job per line: a name, the start index and the options.
Output: for every series a job produces, a line "begIdx count v1 v2 ...".
Window statistics are taken over whole windows (numpy sliding windows), the
recursive averages by plain loops seeded with the simple average of the
values just before the first output.
"""
import sys

import numpy as np
from numpy.lib.stride_tricks import sliding_window_view as windows


def sma_at(x, p, first):
    """Simple averages of x at indexes first.. (first >= p - 1)."""
    return windows(x, p).mean(axis=1)[first - (p - 1):]


def wma_at(x, p, first):
    w = np.arange(1, p + 1, dtype=float)
    return (windows(x, p) @ w / w.sum())[first - (p - 1):]


def ema_at(x, p, first, k=None):
    k = 2.0 / (p + 1) if k is None else k
    prev = x[first - p + 1:first + 1].mean()
    out = [prev]
    for v in x[first + 1:]:
        prev = (v - prev) * k + prev
        out.append(prev)
    return np.array(out)


def ma_at(x, p, kind, first):
    if p == 1:
        return x[first:].copy()
    return {0: sma_at, 1: ema_at, 2: wma_at}[kind](x, p, first)


def rsi_at(c, p, first):
    d = np.diff(c)  # d[i - 1] = c[i] - c[i - 1]
    # Summed in order: over a flat run the RSI is constant up to rounding,
    # and a stochastic of it magnifies any difference in the last bit.
    gain = loss = 0.0
    for v in d[first - p:first]:
        if v > 0:
            gain += v
        elif v < 0:
            loss -= v
    gain /= p
    loss /= p
    out = []

    def value():
        s = gain + loss
        return 0.0 if abs(s) < 1e-8 else 100.0 * (gain / s)

    out.append(value())
    for v in d[first:]:
        gain = (gain * (p - 1) + max(v, 0.0)) / p
        loss = (loss * (p - 1) + max(-v, 0.0)) / p
        out.append(value())
    return np.array(out)


def stochf_at(h, l, c, kp, dp, kind, first):
    """%K and %D at indexes first.. (first past both lookbacks)."""
    lbd = dp - 1
    hi = windows(h, kp).max(axis=1)  # hi[j] covers j .. j + kp - 1
    lo = windows(l, kp).min(axis=1)
    idx = np.arange(kp - 1, len(c))
    rng = hi - lo
    k = np.where(rng != 0, (c[idx] - lo) / np.where(rng != 0, rng, 1) * 100.0, 0.0)
    # k[i - (kp - 1)] belongs to input index i; %D starts from the %K at first - lbd.
    ks = k[first - lbd - (kp - 1):]
    d = ma_at(ks, dp, kind, lbd)
    return ks[lbd:], d


def willr_at(h, l, c, p, first):
    hi = windows(h, p).max(axis=1)[first - (p - 1):]
    lo = windows(l, p).min(axis=1)[first - (p - 1):]
    cl = c[first:]
    rng = hi - lo
    return np.where(rng != 0, (hi - cl) / np.where(rng != 0, rng, 1) * -100.0, 0.0)


def mfi_at(h, l, c, v, p, first):
    tp = (h + l + c) / 3.0
    mf = tp * v
    up = np.where(tp[1:] > tp[:-1], mf[1:], 0.0)  # up[i - 1] is the flow of day i
    down = np.where(tp[1:] < tp[:-1], mf[1:], 0.0)
    pos = windows(up, p).sum(axis=1)[first - p:]
    neg = windows(down, p).sum(axis=1)[first - p:]
    s = pos + neg
    return np.where(s < 1.0, 0.0, 100.0 * pos / np.where(s < 1.0, 1, s))


def cci_at(h, l, c, p, first):
    tp = (h + l + c) / 3.0
    w = windows(tp, p)
    avg = w.mean(axis=1)
    dev = np.abs(w - avg[:, None]).mean(axis=1)
    dist = tp[p - 1:] - avg
    ok = (dist != 0) & (dev != 0)
    out = np.where(ok, dist / (0.015 * np.where(ok, dev, 1)), 0.0)
    return out[first - (p - 1):]


def sar_at(h, l, accel, maximum, first):
    accel = min(accel, maximum)
    up, down = h[first] - h[first - 1], l[first - 1] - l[first]
    long_ = not (down > 0 and up < down)
    sar = l[first - 1] if long_ else h[first - 1]
    ep = h[first] if long_ else l[first]
    af = accel
    out = []
    for t in range(first, len(h)):
        ph, pl = (h[t - 1], l[t - 1]) if t > first else (h[t], l[t])
        if long_:
            if l[t] <= sar:
                long_, sar = False, max(ep, ph, h[t])
                out.append(sar)
                af, ep = accel, l[t]
                sar = max(sar + af * (ep - sar), ph, h[t])
            else:
                out.append(sar)
                if h[t] > ep:
                    ep, af = h[t], min(af + accel, maximum)
                sar = min(sar + af * (ep - sar), pl, l[t])
        else:
            if h[t] >= sar:
                long_, sar = True, min(ep, pl, l[t])
                out.append(sar)
                af, ep = accel, h[t]
                sar = min(sar + af * (ep - sar), pl, l[t])
            else:
                out.append(sar)
                if l[t] < ep:
                    ep, af = l[t], min(af + accel, maximum)
                sar = max(sar + af * (ep - sar), ph, h[t])
    return np.array(out)


def macd_at(c, fast, slow, sig, first):
    fast, slow = min(fast, slow), max(fast, slow)
    start = first - (sig - 1)
    line = ema_at(c, fast, start) - ema_at(c, slow, start)
    signal = ema_at(line, sig, sig - 1)
    line = line[sig - 1:]
    return line, signal, line - signal


def run(job, h, l, c, v):
    name, start, *opt = job.split()
    start = int(start)
    o = [float(x) if "." in x else int(x) for x in opt]
    if name == "MA":
        first = max(start, o[0] - 1)
        return first, [ma_at(c, o[0], o[1], first)]
    if name == "RSI":
        first = max(start, o[0])
        return first, [rsi_at(c, o[0], first)]
    if name == "STOCHF":
        kp, dp, kind = o
        first = max(start, kp - 1 + dp - 1)
        return first, list(stochf_at(h, l, c, kp, dp, kind, first))
    if name == "STOCHRSI":
        p, kp, dp, kind = o
        lb = kp - 1 + dp - 1
        first = max(start, p + lb)
        r = rsi_at(c, p, first - lb)
        return first, list(stochf_at(r, r, r, kp, dp, kind, lb))
    if name == "WILLR":
        first = max(start, o[0] - 1)
        return first, [willr_at(h, l, c, o[0], first)]
    if name == "MFI":
        first = max(start, o[0])
        return first, [mfi_at(h, l, c, v, o[0], first)]
    if name == "CCI":
        first = max(start, o[0] - 1)
        return first, [cci_at(h, l, c, o[0], first)]
    if name == "SAR":
        first = max(start, 1)
        return first, [sar_at(h, l, o[0], o[1], first)]
    if name == "MACD":
        fast, slow, sig = o
        first = max(start, max(fast, slow) - 1 + sig - 1)
        return first, list(macd_at(c, fast, slow, sig, first))
    raise SystemExit("unknown job " + name)


def main():
    lines = sys.stdin.read().splitlines()
    n = int(lines[0])
    h, l, c, v = (np.array([float(x) for x in lines[i].split()]) for i in range(1, 5))
    assert all(len(s) == n for s in (h, l, c, v))
    out = []
    for job in lines[5:]:
        if not job.strip():
            continue
        first, series = run(job, h, l, c, v)
        for s in series:
            out.append("%d %d %s" % (first, len(s), " ".join(repr(float(x)) for x in s)))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
