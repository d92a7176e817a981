"""The gallery's sliders page in Python: named thumbs pulled by magnets, coloured
ranges, a timeline played by a timer, a lamp matrix, and one undo step per drag.

    PYTHONPATH=build/python /usr/bin/python3 python/examples/gallery.py [--screenshot FILE]

With the bindings installed, PYTHONPATH is not needed. It takes the PyQt whose
KestWidget module it finds (PyQt5 first), or the one KEST_PYQT names.
"""

import argparse
import importlib
import importlib.util
import os
import sys

# Looking for the module file loads no Qt, so a Qt 5 and a Qt 6 never meet in one process.
PYQT = os.environ.get("KEST_PYQT") or next(
    (name for name in ("PyQt5", "PyQt6") if importlib.util.find_spec(name) and importlib.util.find_spec(name + ".KestWidget")),
    "PyQt5")
QtCore = importlib.import_module(PYQT + ".QtCore")
QtWidgets = importlib.import_module(PYQT + ".QtWidgets")
K = importlib.import_module(PYQT + ".KestWidget")
# QUndoCommand moved from QtWidgets to QtGui in Qt 6.
QUndoCommand = getattr(QtWidgets, "QUndoCommand", None) or importlib.import_module(PYQT + ".QtGui").QUndoCommand
Qt = QtCore.Qt

THUMBS = [("start", "edge", 20), ("split", "split", 50), ("end", "edge", 80)]
MARK_SPACING, MARK_CATCH, THUMB_CATCH = 25, 3, 2
TRACK_LENGTH = 205000


class MoveThumb(QUndoCommand):
    """One thumb's move, already made when pushed, as KestUndoStack expects."""

    def __init__(self, page, thumb, before, after):
        super().__init__(f"move {thumb.name()}")
        self.page, self.thumb, self.before, self.after = page, thumb, before, after

    def undo(self):
        self.move_to(self.before)

    def redo(self):
        self.move_to(self.after)

    def move_to(self, value):
        # Moves made by undo and redo are not new history.
        self.page.replaying = True
        self.thumb.setValue(value)
        self.page.replaying = False


class SlidersPage(QtWidgets.QWidget):
    def __init__(self, parent=None):
        super().__init__(parent)
        self.history = K.KestUndoStack(self)
        self.replaying = False
        page = QtWidgets.QVBoxLayout(self)
        page.addWidget(self.multi_thumb_section())
        page.addWidget(self.timeline_section())
        page.addWidget(self.matrix_section())
        page.addStretch(1)

    def multi_thumb_section(self):
        box = QtWidgets.QGroupBox("Multi-thumb slider")
        self.slider = K.KestSlider()
        self.slider.setObjectName("rangeSlider")
        self.slider.setOrientation(Qt.Orientation.Horizontal)
        self.slider.setRange(0, 100)
        self.slider.setFixedHeight(24)
        self.slider.setValue(35)
        self.slider.setStickDistance(30)
        self.slider.setStickEnable(True)

        thumbs = []
        for name, tag, value in THUMBS:
            thumb = self.slider.addThumb(name)
            thumb.setStyleTag(tag)
            thumb.setValue(value)
            thumbs.append(thumb)
        # Attached points stay alive as long as the magnets need them.
        for thumb in thumbs:
            for mark in range(0, 101, MARK_SPACING):
                thumb.attachMagnetPoint(K.KestMagnetFixedPoint(mark), MARK_CATCH)
            for other in thumbs:
                if other is not thumb:
                    thumb.attachMagnetPoint(K.KestMagnetSliderThumbPoint(other), THUMB_CATCH)
        for thumb in self.slider.findChildren(K.KestSliderThumb):
            thumb.setParentMargin(5)
            thumb.show()
            self.track_drags(thumb)
            # Arrow keys and the wheel ask for steps of 120 per notch.
            thumb.stepped.connect(lambda factor, t=thumb: t.setValue(t.value() + factor // 120))
            thumb.valueChanged.connect(self.refresh)

        self.values = QtWidgets.QLabel()
        undo = QtWidgets.QPushButton("Undo drag")
        undo.clicked.connect(self.history.undo)
        redo = QtWidgets.QPushButton("Redo drag")
        redo.clicked.connect(self.history.redo)
        buttons = QtWidgets.QHBoxLayout()
        buttons.addWidget(self.values, 1)
        buttons.addWidget(undo)
        buttons.addWidget(redo)

        layout = QtWidgets.QVBoxLayout(box)
        layout.addWidget(QtWidgets.QLabel("Thumbs snap to the marks every 25 and to each other, "
                                          "and stick to the cursor. Each drag is one undo step."))
        layout.addWidget(self.slider)
        layout.addLayout(buttons)
        self.refresh()
        return box

    def track_drags(self, thumb):
        # A drag is a transaction: its many small moves commit as one step.
        last = {"value": thumb.value()}

        def moved(value):
            if not self.replaying:
                self.history.push(MoveThumb(self, thumb, last["value"], value))
            last["value"] = value

        thumb.dragStarted.connect(self.history.startTransaction)
        thumb.valueChanged.connect(moved)
        thumb.dragFinished.connect(self.history.commitTransaction)

    def refresh(self):
        start, split, end = (self.slider.thumbByName(name).value() for name, _, _ in THUMBS)
        # Plain tuples convert to KestSlider.Range.
        self.slider.setRanges([(start, split), (split, end, True)])
        self.slider.update()
        self.values.setText(f"start {start}   split {split}   end {end}   cursor {self.slider.value()}")

    def timeline_section(self):
        box = QtWidgets.QGroupBox("Timeline slider as a media player")
        self.timeline = K.KestTimelineSlider()
        self.timeline.setOrientation(Qt.Orientation.Horizontal)
        self.timeline.setFixedHeight(24)
        self.timeline.setStyleTag("player")
        self.timeline.setTimeRange(0, TRACK_LENGTH)
        self.timeline.setDisplayFormatList(["m:ss", "h:mm:ss"])
        self.clock = QtWidgets.QLabel()
        self.timeline.timeChanged.connect(self.show_time)
        self.timer = QtCore.QTimer(self)
        self.timer.setInterval(250)
        self.timer.timeout.connect(lambda: self.timeline.setTime((self.timeline.time() + 1000) % TRACK_LENGTH))
        play = QtWidgets.QPushButton("Play")
        play.setCheckable(True)
        play.toggled.connect(lambda on: self.timer.start() if on else self.timer.stop())
        row = QtWidgets.QHBoxLayout(box)
        row.addWidget(play)
        row.addWidget(self.timeline, 1)
        row.addWidget(self.clock)
        self.timeline.setTime(62000)
        self.show_time(self.timeline.time())
        return box

    def show_time(self, msecs):
        self.clock.setText(QtCore.QTime(0, 0).addMSecs(msecs).toString("m:ss"))

    def matrix_section(self):
        box = QtWidgets.QGroupBox("LED matrix")
        matrix = K.QLedMatrix()
        matrix.setRowCount(5)
        matrix.setColumnCount(24)
        matrix.setMinimumHeight(60)
        # Colours are unsigned ARGB ints; the map is indexed [column][row].
        palette = [K.QLedMatrix.Red, K.QLedMatrix.Orange, K.QLedMatrix.Yellow, K.QLedMatrix.Green, K.QLedMatrix.Blue]
        matrix.setColorMap([[palette[(c + r) % 5] if (c + r) % 3 else K.QLedMatrix.NoColor for r in range(5)]
                            for c in range(24)])
        QtWidgets.QVBoxLayout(box).addWidget(matrix)
        return box


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screenshot", metavar="FILE", help="draw the page to a PNG file and quit")
    args, qt_args = parser.parse_known_args()
    app = QtWidgets.QApplication(sys.argv[:1] + qt_args)
    app.setStyle("Fusion")
    sheet = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "gallery", "gallery.qss")
    if os.path.exists(sheet):
        with open(sheet, encoding="utf-8") as f:
            app.setStyleSheet(f.read())
    page = SlidersPage()
    page.setWindowTitle("KestWidget from Python")
    page.resize(640, 360)
    if args.screenshot:
        page.show()
        app.processEvents()
        return 0 if page.grab().save(args.screenshot) else 1
    page.show()
    return app.exec() if hasattr(app, "exec") else app.exec_()


if __name__ == "__main__":
    sys.exit(main())
