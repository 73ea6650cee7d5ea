#!/usr/bin/env python3
"""The dependency check on small source trees: each case a tree that breaks one rule (or keeps
them all) and the faults the check must name for it."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import depcheck  # noqa: E402

# A tree that keeps every rule: the layers, two subsystems (one using the other's core part),
# the main window, each window with its private controls.
GOOD = {
    "core/Errors.h": "#pragma once\n",
    "core/sources.cmake": "list(APPEND SYTOMIR_CORE_SOURCES core/Errors.h)\n",
    "data/UDM.h": '#include "Errors.h"\n',
    "widgets/UMessage.h": '#include "Errors.h"\n#include "UDM.h"\n',
    "widgets/UMessage.cpp": '#include "UMessage.h"\n#include "ui_UMessage.h"\n',
    "widgets/UMessage.ui": "",
    "widgets/sources.cmake": "list(APPEND SYTOMIR_GUI_SOURCES\n"
    "    widgets/UMessage.h widgets/UMessage.cpp widgets/UMessage.ui)\n",
    "ration/RacionData.h": '#include "UDM.h"\n',
    "ration/UVvod.h": "namespace Ui { class TfVvod; }\n"
    "class TfVvod : public QDialog {\n    Q_OBJECT\npublic:\n    void OpenForAdd();\n"
    "    void Show() { m_ui->show(); }\n\nprivate:\n    std::unique_ptr<Ui::TfVvod> m_ui;\n};\n",
    "ration/UVvod.cpp": '#include "UVvod.h"\n#include "ui_UVvod.h"\n#include "UMessage.h"\n',
    "ration/UVvod.ui": "",
    "ration/sources.cmake": "list(APPEND SYTOMIR_CORE_SOURCES ration/RacionData.h)\n"
    "list(APPEND SYTOMIR_GUI_SOURCES\n    ration/UVvod.h ration/UVvod.cpp ration/UVvod.ui)\n",
    "saved/SavedRations.cpp": '#include "RacionData.h"\n#include <QString>\n',
    "saved/sources.cmake": "list(APPEND SYTOMIR_CORE_SOURCES saved/SavedRations.cpp)\n",
    "app/UMain.h": '#include "UVvod.h"\n#include "SavedRations.h"\n',
    "app/UMain.cpp": '#include "UMain.h"\n#include "ui_UMain.h"\n',
    "app/UMain.ui": "",
}

CASES = [
    ("a sound tree", {}, []),
    ("core includes data", {"core/Paths.h": '#include "UDM.h"\n'},
     ["core/Paths.h: core includes data/UDM.h", "circle among folders: core -> data -> core"]),
    ("data includes widgets", {"data/Db.cpp": '#include "UMessage.h"\n'},
     ["data/Db.cpp: data includes widgets/UMessage.h",
      "circle among folders: data -> widgets -> data"]),
    ("widgets include a subsystem", {"widgets/List.h": '#include "RacionData.h"\n'},
     ["widgets/List.h: widgets includes ration/RacionData.h",
      "circle among folders: ration -> widgets -> ration"]),
    ("a subsystem includes the main window", {"saved/USave.cpp": '#include "UMain.h"\n'},
     ["saved/USave.cpp: saved includes app/UMain.h"]),
    ("a subsystem includes another's window", {"saved/USave.cpp": '#include "UVvod.h"\n'},
     ["saved/USave.cpp: includes ration/UVvod.h, a window of another subsystem"]),
    ("a core part includes a window", {"ration/RacionData.h": '#include "UMessage.h"\n'},
     ["ration/RacionData.h: a core part includes the window header widgets/UMessage.h"]),
    ("another window's controls", {"app/UMain.cpp": '#include "ui_UVvod.h"\n'},
     ["app/UMain.cpp: includes ui_UVvod.h, the generated controls of another window"]),
    ("public controls",
     {"ration/UVvod.h": "class TfVvod : public QDialog {\npublic:\n"
      "    std::unique_ptr<Ui::TfVvod> m_ui;\n};\n"},
     ["ration/UVvod.h:3: generated controls outside the private section"]),
    ("controls of a struct", {"saved/Look.h": "struct TLook {\n    Ui::TfSave *ui;\n};\n"},
     ["saved/Look.h:2: generated controls outside the private section"]),
    ("two subsystems in a circle", {"ration/RacionData.h": '#include "SavedRations.h"\n',
                                    "saved/SavedRations.h": "#pragma once\n"},
     ["circle among folders: ration -> saved -> ration"]),
    # A folder nobody told the check about is a subsystem like the others.
    ("a new subsystem", {"diary/Diary.h": '#include "UDM.h"\n#include "RacionData.h"\n',
                         "diary/UDiary.cpp": '#include "Diary.h"\n#include "UMessage.h"\n'}, []),
    ("a new subsystem includes another's window",
     {"diary/UDiary.cpp": '#include "UVvod.h"\n'},
     ["diary/UDiary.cpp: includes ration/UVvod.h, a window of another subsystem"]),
]


class DepCheckTest(unittest.TestCase):
    def test_cases(self):
        for name, changes, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as src:
                for rel, text in {**GOOD, **changes}.items():
                    path = Path(src, rel)
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text, encoding="utf-8")
                self.assertEqual(depcheck.Tree(src).check(), expected)


if __name__ == "__main__":
    unittest.main()
