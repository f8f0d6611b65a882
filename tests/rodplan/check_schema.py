#!/usr/bin/env python3
"""Checks every JSON file named on the command line against the schema that the first argument
names (docs/plan.schema.json, docs/order.schema.json), so that a schema and its examples cannot
drift apart."""

import json
import sys

import jsonschema


def main(schema_path, plans):
    with open(schema_path) as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    failed = False
    for path in plans:
        with open(path) as f:
            plan = json.load(f)
        for error in validator.iter_errors(plan):
            print("%s: %s at %s" % (path, error.message, "/".join(map(str, error.path))))
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
