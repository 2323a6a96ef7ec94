#!/usr/bin/env python3
"""Every kind of object that `quorbel --json` and `quorbel list --json` write, from the
real program, against docs/quorbel.schema.json; and objects that break the layout are
refused, so that the check itself is seen to bite.

usage: json_schema_test.py QUORBEL SCHEMA (exit 77, skipped, without python3-jsonschema)
"""
import json
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    print("skipped: python3-jsonschema is not installed (apt-get install python3-jsonschema)")
    sys.exit(77)

quorbel, schema_path = sys.argv[1], sys.argv[2]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

# One set of entries for each calculation, and tables with lines that give no answer.
RUNS = [
    (["antenna", "7.15"], ""),
    (["antenna", "7150k", "--metres"], ""),
    (["coax", "14.2"], ""),
    (["coax", "14.2", "--vf", "0.66"], ""),
    (["current", "5", "4k7"], ""),
    (["voltage", "0.25", "10"], ""),
    (["resistance", "5", "0.25"], ""),
    (["power-vi", "5", "2"], ""),
    (["power-vr", "5", "1k"], ""),
    (["power-ir", "2", "10"], ""),
    (["efficiency", "80", "100"], ""),
    (["horizon", "10m"], ""),
    (["colors", "4700"], ""),
    (["colors", "4R7", "--bands", "6"], ""),
    (["eseries", "E24", "4321"], ""),
    (["ohms", "red", "red", "red", "gold"], ""),
    (["coil", "1", "2", "20"], ""),
    (["current", "-"], "5 4x\n5 0\n5 \U0001F4FB\n5 \xb5\n5 4k7\n"),
    (["ohms", "-"], "yellow violet red\nred\n"),
    (["antenna", "-"], b"7\xff\n\xce\n7.15\n"),  # bytes that are not UTF-8
]

def lines_of(args, table):
    run = subprocess.run([quorbel, *args, "--json", "--quiet"], input=table if isinstance(table, bytes) else table.encode("utf-8"),
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    text = run.stdout.decode("ascii")  # the program writes JSON in ASCII
    return [json.loads(line) for line in text.splitlines()]

failures = 0
kinds = {"answer": 0, "error": 0, "calculation": 0}

def check(obj, where):
    global failures
    errors = list(validator.iter_errors(obj))
    if errors:
        failures += 1
        print(f"FAIL {where}: {errors[0].message} in {json.dumps(obj)[:200]}")
    for kind, key in (("answer", "calculator"), ("error", "line"), ("calculation", "summary")):
        if key in obj:
            kinds[kind] += 1

named = set()
for args, table in RUNS:
    objects = lines_of(args, table)
    if not objects:
        failures += 1
        print(f"FAIL quorbel {' '.join(args)}: no JSON")
    for obj in objects:
        check(obj, "quorbel " + " ".join(args))
        named.add(obj.get("calculator"))

listed = subprocess.run([quorbel, "list", "--json"], stdout=subprocess.PIPE, check=True)
calculations = [json.loads(line) for line in listed.stdout.decode("ascii").splitlines()]
for obj in calculations:
    check(obj, "quorbel list --json")
missing = {c["name"] for c in calculations} - named
if missing:
    print("note: no sample answer here for " + ", ".join(sorted(missing)))

for kind, count in kinds.items():
    if count == 0:
        failures += 1
        print(f"FAIL no {kind} object was checked")

# What a reader must be able to count on: broken objects are refused.
answer = lines_of(["current", "5", "4k7"], "")[0]
broken = [
    {k: v for k, v in answer.items() if k != "format"},
    {**answer, "format": 2},
    {**answer, "extra": True},
    {**answer, "results": [{k: v for k, v in answer["results"][0].items() if k != "unrounded"}]},
    {"line": 0, "error": "x", "format": 1},
]
for obj in broken:
    if validator.is_valid(obj):
        failures += 1
        print(f"FAIL the schema takes a broken object: {json.dumps(obj)[:200]}")

print(f"{sum(kinds.values())} objects checked against the schema, {len(broken)} broken ones refused")
sys.exit(1 if failures else 0)
