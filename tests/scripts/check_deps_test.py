#!/usr/bin/env python3
"""The dependency check's rule for the folders of app/: two folders never include each other."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
module_spec = importlib.util.spec_from_file_location("check_deps", os.path.join(HERE, "../../scripts/check-deps.py"))
check_deps = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(check_deps)


class MutualFolderIncludesTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("one way is a layer", {
                "app/chat/Chat.cpp": ["app/ui/controls/FilterButton.h", "app/services/Chat.h"],
                "app/ui/controls/FilterButton.cpp": ["app/ui/controls/FilterButton.h"],
            }, []),
            ("both ways is a pair, named once with an include of each way", {
                "app/chat/Chat.cpp": ["app/sidepanel/Roster/Entry.h"],
                "app/sidepanel/Panel/Registrations.cpp": ["app/chat/ChatRegistrations.h"],
                "app/sidepanel/Panel/Other.cpp": ["app/chat/Other.h"],
            }, [("chat", "sidepanel", ("app/chat/Chat.cpp", "app/sidepanel/Roster/Entry.h"),
                 ("app/sidepanel/Panel/Other.cpp", "app/chat/Other.h"))]),
            ("a folder's own subfolders and the layers outside app/ do not count", {
                "app/sidepanel/Panel/A.cpp": ["app/sidepanel/Roster/B.h", "platform/kit/View.h"],
                "app/sidepanel/Roster/B.cpp": ["app/sidepanel/Panel/A.h"],
                "tests/app/chat/T.cpp": ["app/sidepanel/Panel/A.h"],
                "app/README.md": [],
            }, []),
            ("a header in app/ itself is no folder", {
                "app/Top.h": ["app/chat/Chat.h"],
                "app/chat/Chat.cpp": ["app/Top.h"],
            }, []),
        ]
        for name, includes, expected in cases:
            with self.subTest(name):
                self.assertEqual(check_deps.mutual_folder_includes(includes), expected)


if __name__ == "__main__":
    unittest.main()
