"""What every Python test module shares: the PyQt flavour under test, one
application, and a few helpers for events that PyQt's QTest does not offer."""

import gc
import importlib
import os
import unittest

FLAVOUR = os.environ.get("KEST_PYQT", "PyQt5")
QtCore = importlib.import_module(FLAVOUR + ".QtCore")
QtGui = importlib.import_module(FLAVOUR + ".QtGui")
QtWidgets = importlib.import_module(FLAVOUR + ".QtWidgets")
QtTest = importlib.import_module(FLAVOUR + ".QtTest")
sip = importlib.import_module(FLAVOUR + ".sip")
K = importlib.import_module(FLAVOUR + ".KestWidget")

Qt = QtCore.Qt
# QUndoCommand moved from QtWidgets to QtGui in Qt 6.
QUndoCommand = getattr(QtWidgets, "QUndoCommand", None) or QtGui.QUndoCommand
QTest = QtTest.QTest
SOURCE_DIR = os.environ.get("KEST_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))

app = QtWidgets.QApplication.instance() or QtWidgets.QApplication(["kest-python-tests"])
app.setStyle("Fusion")


def wheel(widget, delta_y, pos=None):
    """Sends one wheel notch (or part of one) to widget and returns the event."""
    pos = QtCore.QPointF(pos or QtCore.QPointF(widget.width() / 2, widget.height() / 2))
    event = QtGui.QWheelEvent(pos, QtCore.QPointF(widget.mapToGlobal(pos.toPoint())), QtCore.QPoint(),
                              QtCore.QPoint(0, delta_y), Qt.MouseButton.NoButton, Qt.KeyboardModifier.NoModifier,
                              Qt.ScrollPhase.NoScrollPhase, False)
    event.setAccepted(False)
    QtWidgets.QApplication.sendEvent(widget, event)
    return event


def mouse_move(widget, pos, buttons=Qt.MouseButton.NoButton):
    """A real move event: PyQt's QTest.mouseMove(widget) only moves the cursor."""
    event = QtGui.QMouseEvent(QtCore.QEvent.Type.MouseMove, QtCore.QPointF(pos), Qt.MouseButton.NoButton,
                              buttons, Qt.KeyboardModifier.NoModifier)
    QtWidgets.QApplication.sendEvent(widget, event)


def recording_subclass(cls, method):
    """A Python subclass of cls whose method records each call, then calls the library's."""
    calls = []

    def override(self, *args):
        calls.append(args)
        return getattr(super(subclass, self), method)(*args)

    subclass = type("Py" + cls.__name__, (cls,), {method: override})
    return subclass, calls


class Follower(K.KestMagnetAbstractPoint):
    """A magnet point implemented in Python, which the C++ magnet reads at every move."""

    def __init__(self, position):
        super().__init__()
        self.where = position

    def position(self):
        return self.where


class TestCase(unittest.TestCase):
    def tearDown(self):
        # Wrappers of deleted objects must go before the next test, under valgrind too.
        gc.collect()
