"""Imports the module from an installed tree, the way users get it:
check_installed.py STAGE PACKAGE_DIR. The prefix is wherever the install test
put PACKAGE_DIR (relative to the prefix) below its staging folder STAGE.
Exits non-zero when the module, the library it loads or the uic plugin is not
the prefix's own."""

import glob
import os
import sys

flavour = os.environ.get("KEST_PYQT", "PyQt5")
stage, package_dir = os.path.realpath(sys.argv[1]), sys.argv[2]
found = glob.glob(os.path.join(stage, "**", package_dir, flavour, "KestWidget*.so"), recursive=True)
if len(found) != 1:
    sys.exit(f"expected one installed {flavour}.KestWidget below {stage}, found {found}")
prefix = os.path.dirname(found[0])[:-len(os.path.join(package_dir, flavour)) - 1]
sys.path.insert(0, os.path.join(prefix, package_dir))

from kesttest import FLAVOUR, K, QtWidgets  # noqa: E402

problems = []
if not os.path.realpath(K.__file__).startswith(prefix + os.sep):
    problems.append(f"module came from {K.__file__}")
with open("/proc/self/maps") as maps:
    # libKestWidget.so with Qt 5, libKestWidgetQt6.so with Qt 6.
    libraries = {line.split()[-1] for line in maps if "/libKestWidget" in line}
if not libraries or any(not os.path.realpath(lib).startswith(prefix + os.sep) for lib in libraries):
    problems.append(f"library came from {sorted(libraries)} (RUNPATH should lead to the prefix)")
plugin = os.path.join(os.path.dirname(K.__file__), "uic", "widget-plugins", "kestwidget.py")
if not os.path.exists(plugin):
    problems.append(f"no uic plugin at {plugin}")
slider = K.KestSlider()
slider.setRanges([(1, 2, True)])
if slider.ranges() != [K.KestSlider.Range(1, 2, True)]:
    problems.append("the installed module does not work")
print("\n".join(problems) or f"{FLAVOUR}.KestWidget works from {prefix}")
sys.exit(1 if problems else 0)
