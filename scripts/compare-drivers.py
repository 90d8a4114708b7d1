#!/usr/bin/env python3
"""Holds one build's headless driver against another's on the same input.

  compare-drivers.py sessions REFERENCE OTHER [--stream PROGRAM] [--count N]
      Random sessions from the tests' own generator (zv71_session_stream),
      each run with --trace through both drivers: prints the sessions whose
      state differs, those whose first difference is the last digit of a
      function's result counted apart.
  compare-drivers.py functions REFERENCE OTHER [--count N]
      Each function key on N random arguments: how often the stored result
      differs.

REFERENCE and OTHER are commands, split on blanks: a driver's path, or a
cross build's launcher and its driver ("build-cross/arm64/run
build-cross/arm64/tools/zv71-keys").
"""
import argparse
import json
import math
import random
import shlex
import struct
import subprocess
import sys

# The keys whose result after F comes from a library function.
FUNCTION_KEYS = {str(d) for d in range(10)} | {",", "/-/", "XY"}


def run(command, options, tokens):
    result = subprocess.run(shlex.split(command) + options + ["--trace"], input=tokens.encode(),
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    return result.stdout.decode(errors="replace").splitlines(), result.returncode


def next_to(a, b):
    """Whether two %.17g texts are neighbouring doubles."""
    try:
        x, y = float(a), float(b)
    except ValueError:
        return False
    bits = lambda v: struct.unpack("<q", struct.pack("<d", v))[0]
    return math.isfinite(x) and math.isfinite(y) and abs(bits(x) - bits(y)) == 1


def first_difference(ref, other):
    for i, (a, b) in enumerate(zip(ref, other)):
        if a != b:
            return i
    return None if len(ref) == len(other) else min(len(ref), len(other))


def sessions(args):
    stream = subprocess.run([args.stream, str(args.seed), str(args.count)], stdout=subprocess.PIPE,
                            check=True).stdout.decode().splitlines()
    differ = function_digit = 0
    for n, line in enumerate(stream, start=args.seed):
        option, tokens = line.split(" ", 1)
        ref, ref_status = run(args.reference, [option], tokens)
        other, other_status = run(args.other, [option], tokens)
        if ref == other and ref_status == other_status:
            continue
        differ += 1
        i = first_difference(ref, other)
        if i is None or i >= len(ref) or i >= len(other):
            print(f"session {n}: {len(ref)} lines and exit status {ref_status} against {len(other)} and {other_status}")
            continue
        a, b = json.loads(ref[i]), json.loads(other[i])
        previous = json.loads(ref[i - 1])["token"] if i > 0 else ""
        digit = previous == "F" and a.get("token") in FUNCTION_KEYS and next_to(a.get("x"), b.get("x"))
        function_digit += digit
        print(f"session {n}: token {i + 1} ({previous} {a.get('token')}): x {a.get('x')} against {b.get('x')}"
              + (" (a function's last digit)" if digit else ""))
    print(f"{differ} of {len(stream)} sessions differ; {function_digit} of them first at a function's last digit")
    return 1 if differ - function_digit else 0


def log_uniform(rng, low, high, signed=False):
    v = math.exp(rng.uniform(math.log(low), math.log(high)))
    return -v if signed and rng.random() < 0.5 else v


# name, angle unit, keys after the argument, argument generator
FUNCTIONS = [
    ("lg", "deg", "F 0", lambda r: log_uniform(r, 1e-300, 1e300)),
    ("10^x", "deg", "F 1", lambda r: r.uniform(-307, 307)),
    ("2^x", "deg", "F 2", lambda r: r.uniform(-1020, 1020)),
    ("e^x", "deg", "F 3", lambda r: r.uniform(-700, 700)),
    ("asin (deg)", "deg", "F 4", lambda r: r.uniform(-1, 1)),
    ("acos (deg)", "deg", "F 5", lambda r: r.uniform(-1, 1)),
    ("atan (deg)", "deg", "F 6", lambda r: log_uniform(r, 1e-20, 1e20, True)),
    ("sin (deg)", "deg", "F 7", lambda r: r.uniform(-3600, 3600)),
    ("cos (deg)", "deg", "F 8", lambda r: r.uniform(-3600, 3600)),
    ("tan (deg)", "deg", "F 9", lambda r: r.uniform(-3600, 3600)),
    ("sin (rad)", "rad", "F 7", lambda r: r.uniform(-100, 100)),
    ("cos (rad)", "rad", "F 8", lambda r: r.uniform(-100, 100)),
    ("tan (rad)", "rad", "F 9", lambda r: r.uniform(-100, 100)),
    ("asin (rad)", "rad", "F 4", lambda r: r.uniform(-1, 1)),
    ("lg2", "deg", "F ,", lambda r: log_uniform(r, 1e-300, 1e300)),
    ("ln", "deg", "F /-/", lambda r: log_uniform(r, 1e-300, 1e300)),
]


def functions(args):
    rng = random.Random(args.seed)
    total_differ = total = 0
    print(f"{'function':14} {'arguments':>9} {'differ':>7} {'share':>8}")
    # x^y: the base from Y, the power from X; e^(y ln x) magnifies ln's last bit by y ln x.
    powers = [(f"x^y |y|<{limit}", "deg", "F XY",
               lambda r, limit=limit: [log_uniform(r, 1e-3, 1e3), r.uniform(-limit, limit)]) for limit in (3, 40)]
    for name, unit, keys, gen in FUNCTIONS + powers:
        tokens, picks = [unit], []
        for _ in range(args.count):
            values = gen(rng)
            tokens += [f"paste={v!r}" for v in (values if isinstance(values, list) else [values])]
            tokens += keys.split()
            picks.append(len(tokens) - 1)  # the trace line of the function's own key
        ref, _ = run(args.reference, [], "\n".join(tokens))
        other, _ = run(args.other, [], "\n".join(tokens))
        differ = sum(1 for i in picks if i >= len(ref) or i >= len(other) or
                     json.loads(ref[i])["x"] != json.loads(other[i])["x"])
        total_differ += differ
        total += len(picks)
        print(f"{name:14} {len(picks):9} {differ:7} {100 * differ / len(picks):7.3f}%")
    print(f"{'all':14} {total:9} {total_differ:7} {100 * total_differ / total:7.3f}%")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["sessions", "functions"])
    parser.add_argument("reference")
    parser.add_argument("other")
    parser.add_argument("--stream", default="build/test_support/zv71_session_stream")
    parser.add_argument("--count", type=int, default=None)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.mode == "sessions":
        args.count = args.count or 2000
        return sessions(args)
    args.count = args.count or 100000
    return functions(args)


if __name__ == "__main__":
    sys.exit(main())
