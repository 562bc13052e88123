#!/usr/bin/env python3
"""The start-up order list's layout: each start's code to its first frame in one stretch."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
module_spec = importlib.util.spec_from_file_location(
    "record_startup_order", os.path.join(HERE, "../../tools/startup-order/record-startup-order.py"))
record_startup_order = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(record_startup_order)


class LayoutTest(unittest.TestCase):
    def test_cases(self):
        # Sections in the order of the objects, each with the functions it holds.
        found = {
            ".text.seenOnly": {"seenOnly"},
            ".text.after": {"after"},
            ".text.both": {"both"},
            ".text.freshOnly": {"freshOnly"},
            ".text._ZN1AC2Ev": {"_ZN1AC2Ev", "_ZN1AC1Ev"},
            ".text.both2": {"both2"},
        }
        cases = [
            ("what both ran, then the fresh home's only, then the seen home's only, then after; within a "
             "part in the order of the objects",
             {"freshOnly", "both", "both2"}, {"both2", "seenOnly", "both"}, {"after"},
             [".text.both", ".text.both2", ".text.freshOnly", ".text.seenOnly", ".text.after"]),
            ("a section two names share goes where the first of them is due",
             {"both"}, {"both", "_ZN1AC1Ev"}, {"_ZN1AC2Ev", "after"},
             [".text.both", ".text._ZN1AC2Ev", ".text.after"]),
            ("what ran after the first frame of one start and before that of the other is placed before",
             {"both", "freshOnly"}, {"both"}, {"freshOnly", "seenOnly"},
             [".text.both", ".text.freshOnly", ".text.seenOnly"]),
            ("a function with no section of its own is left out",
             {"both", "inlinedEverywhere"}, {"both"}, {"missing"},
             [".text.both"]),
        ]
        for name, before_fresh, before_seen, after, expected in cases:
            with self.subTest(name):
                self.assertEqual(record_startup_order.layout(found, before_fresh, before_seen, after), expected)


if __name__ == "__main__":
    unittest.main()
