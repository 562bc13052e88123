#!/usr/bin/env python3
"""The dependency check's rule for the folders of app/: no folders include one another, two or more."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
module_spec = importlib.util.spec_from_file_location("check_deps", os.path.join(HERE, "../../scripts/check-deps.py"))
check_deps = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(check_deps)


class FolderRingsTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("one way is a layer", {
                "app/chat/Chat.cpp": ["app/ui/controls/FilterButton.h", "app/services/Chat.h"],
                "app/ui/controls/FilterButton.cpp": ["app/ui/controls/FilterButton.h"],
            }, []),
            ("both ways is a pair, named once with the first include of each way", {
                "app/chat/Chat.cpp": ["app/sidepanel/Roster/Entry.h"],
                "app/sidepanel/Panel/Registrations.cpp": ["app/chat/ChatRegistrations.h"],
                "app/sidepanel/Panel/Other.cpp": ["app/chat/Other.h"],
            }, [(["chat", "sidepanel"], [
                ("chat", "sidepanel", "app/chat/Chat.cpp", "app/sidepanel/Roster/Entry.h"),
                ("sidepanel", "chat", "app/sidepanel/Panel/Other.cpp", "app/chat/Other.h")])]),
            ("a ring of three, where no two include each other, from its first folder by name", {
                "app/inmeeting/Root.cpp": ["app/callcontrols/Bar.h", "app/ui/controls/Button.h"],
                "app/callcontrols/Bar.cpp": ["app/devices/Mic.h"],
                "app/devices/Registrations.cpp": ["app/inmeeting/Slot.h"],
                "app/ui/controls/Button.cpp": ["app/services/Theme.h"],
            }, [(["callcontrols", "devices", "inmeeting"], [
                ("callcontrols", "devices", "app/callcontrols/Bar.cpp", "app/devices/Mic.h"),
                ("devices", "inmeeting", "app/devices/Registrations.cpp", "app/inmeeting/Slot.h"),
                ("inmeeting", "callcontrols", "app/inmeeting/Root.cpp", "app/callcontrols/Bar.h")])]),
            ("a group with a pair inside a longer ring names all its folders and the shortest ring", {
                "app/a/A.cpp": ["app/b/B.h"],
                "app/b/B.cpp": ["app/c/C.h", "app/a/A.h"],
                "app/c/C.cpp": ["app/d/D.h"],
                "app/d/D.cpp": ["app/a/A.h"],
            }, [(["a", "b", "c", "d"], [
                ("a", "b", "app/a/A.cpp", "app/b/B.h"),
                ("b", "a", "app/b/B.cpp", "app/a/A.h")])]),
            ("two separate rings are two groups; a chain below them is none", {
                "app/a/A.cpp": ["app/b/B.h", "app/services/S.h"],
                "app/b/B.cpp": ["app/a/A.h"],
                "app/x/X.cpp": ["app/y/Y.h"],
                "app/y/Y.cpp": ["app/z/Z.h", "app/services/S.h"],
                "app/z/Z.cpp": ["app/x/X.h"],
            }, [(["a", "b"], [("a", "b", "app/a/A.cpp", "app/b/B.h"),
                              ("b", "a", "app/b/B.cpp", "app/a/A.h")]),
                (["x", "y", "z"], [("x", "y", "app/x/X.cpp", "app/y/Y.h"),
                                   ("y", "z", "app/y/Y.cpp", "app/z/Z.h"),
                                   ("z", "x", "app/z/Z.cpp", "app/x/X.h")])]),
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
                self.assertEqual(check_deps.folder_rings(includes), expected)


if __name__ == "__main__":
    unittest.main()
