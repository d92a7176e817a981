"""Every widget class from Python: construction, accessors, signals into Python
slots, and Python subclasses whose overrides the library's C++ code calls."""

import os
import tempfile

from kesttest import K, QTest, Qt, QtCore, QtGui, QtWidgets, QUndoCommand, TestCase, mouse_move, recording_subclass, wheel


def thumb_of(parent):
    slider = K.KestSlider(parent)
    slider.setRange(0, 100)
    return K.KestSliderThumb(slider)


def framed(parent):
    frame = K.KestFrame(parent)
    QtWidgets.QGridLayout(frame)
    return frame


# (factory taking the parent, [(setter, getter, value)]): values differ from the defaults.
ACCESSORS = [
    (K.KestComboBox, [("setMouseWheelEnabled", "mouseWheelEnabled", False),
                      ("setWidePopupEnabled", "widePopupEnabled", False),
                      ("setEliding", "isEliding", False),
                      ("setDisplayText", "displayText", "Pick one")]),
    (K.KestCustomSlider, [("setEditableInFocus", "editableInFocus", True)]),
    (K.KestDoubleSlider, [("setMultiplier", "multiplier", 0.25)]),
    (K.KestDoubleSpinBox, [("setFixupWithStep", "fixupWithStep", True),
                           ("setEditableInFocus", "editableInFocus", True)]),
    (framed, [("setLayoutMargin", "layoutMargin", "1 2 3 4"),
              ("setLayoutMarginLeft", "layoutMarginLeft", 9),
              ("setLayoutHSpacing", "layoutHSpacing", 5),
              ("setLayoutVSpacing", "layoutVSpacing", 6),
              ("setLayoutAlign", "layoutAlign", Qt.AlignmentFlag.AlignRight | Qt.AlignmentFlag.AlignTop),
              ("setLayoutSizeConstraint", "layoutSizeConstraint", QtWidgets.QLayout.SizeConstraint.SetFixedSize)]),
    (K.KestLabel, [("setOriginalText", "originalText", "Hello"),
                   ("setEliding", "isEliding", False),
                   ("setElideMode", "elideMode", Qt.TextElideMode.ElideLeft),
                   ("setClickable", "isClickable", False)]),
    (K.KestLineEdit, [("setOriginalText", "originalText", "Committed"),
                      ("setEliding", "isEliding", False)]),
    (K.KestSlider, [("setGrooveOffset", "grooveOffset", 3),
                    ("setThumbsCentered", "thumbsCentered", True),
                    ("setGrooveEmptyStyle", "grooveEmptyStyle", "background: red;"),
                    ("setGrooveNormalStyle", "grooveNormalStyle", "background: green;"),
                    ("setGrooveSelectedStyle", "grooveSelectedStyle", "background: blue;"),
                    ("setGrooveBorderStyle", "grooveBorderStyle", "background: black;"),
                    ("setAddPageStyle", "addPageStyle", "background: gray;"),
                    ("setSubPageStyle", "subPageStyle", "background: white;")]),
    (K.KestSliderButton, [("setOnTop", "onTop", True),
                          ("setShadow", "shadow", False),
                          ("setSliderHeight", "sliderHeight", 80),
                          ("setValue", "value", 30)]),
    (thumb_of, [("setName", "name", "start"),
                ("setStyleTag", "styleTag", "marker"),
                ("setIsSelectable", "isSelectable", False),
                ("setIsDraggable", "isDraggable", False),
                ("setPointOffset", "pointOffset", 3),
                ("setParentMargin", "parentMargin", 2),
                ("setZOrder", "zOrder", 4),
                ("setMinimum", "minimum", 10),
                ("setMaximum", "maximum", 50),
                ("setValue", "value", 20),
                ("setIsPositionable", "isPositionable", False),
                ("setIsMovableByKeyboard", "isMovableByKeyboard", False),
                ("setIsMovableByMouseWheel", "isMovableByMouseWheel", False)]),
    (K.KestSpinBox, [("setEditableInFocus", "editableInFocus", True)]),
    (K.KestStackedWidget, [("setAutoFit", "autoFit", False)]),
    (K.KestTimeEdit, [("setStyleTag", "getStyleTag", "shrinkWidth"),
                      ("setDisplayFormatList", "getDisplayFormatList", ["hh:mm", "hh:mm:ss.zzz"]),
                      ("setTime", "time", QtCore.QTime(1, 2, 3, 4))]),
    # Times beyond 2^31 ms check that qint64 survives the trip.
    # The time sits on one of the 1001 positions, so it reads back unchanged.
    (K.KestTimelineSlider, [("setEndTime", "endTime", 10 ** 12),
                            ("setTime", "time", 10 ** 10),
                            ("setStartTime", "startTime", 5),
                            ("setLeftBound", "leftBound", 100),
                            ("setRightBound", "rightBound", 10 ** 11),
                            ("setBoundingMode", "boundingMode", K.KestTimelineSlider.BoundingMode.LimitToBounds),
                            ("setStyleTag", "getStyleTag", "timeline"),
                            ("setDisplayFormatList", "getDisplayFormatList", ["mm:ss"])]),
    (K.QLedMatrix, [("setRowCount", "rowCount", 3),
                    ("setColumnCount", "columnCount", 4),
                    ("setBackgroundColor", "backgroundColor", QtGui.QColor(10, 20, 30)),
                    ("setBackgroundMode", "backgroundMode", Qt.BGMode.TransparentMode),
                    ("setDarkLedColor", "darkLedColor", QtGui.QColor(40, 50, 60))]),
]

OTHER_CLASSES = [
    K.KestRuntimeStylesheetEditor,
    K.KestUndoStack,
    lambda parent: K.KestSliderMagneticPoint(QtWidgets.QSlider(parent), 5, 3),
]


class Construction(TestCase):
    def test_each_class_is_made_as_a_child_and_deleted_with_its_parent(self):
        for factory in [entry[0] for entry in ACCESSORS] + OTHER_CLASSES:
            with self.subTest(factory=getattr(factory, "__name__", factory)):
                parent = QtWidgets.QWidget()
                obj = factory(parent)
                ancestors = []
                ancestor = obj.parent()
                while ancestor is not None:
                    ancestors.append(ancestor)
                    ancestor = ancestor.parent()
                self.assertIn(parent, ancestors)
                self.assertEqual(type(obj).staticMetaObject.className(), obj.metaObject().className())
                destroyed = []
                obj.destroyed.connect(lambda: destroyed.append(True))
                parent.deleteLater()
                QtCore.QCoreApplication.sendPostedEvents(None, QtCore.QEvent.Type.DeferredDelete)
                self.assertEqual(destroyed, [True])
                with self.assertRaises(RuntimeError):
                    obj.objectName()

    def test_objects_made_in_cpp_reach_python_as_their_own_class(self):
        parent = QtWidgets.QWidget()
        slider = K.KestTimelineSlider(parent)
        K.KestSliderMagneticPoint(slider, 5, 3)
        slider.addThumb("marker")
        del slider
        found = {type(child) for child in parent.findChildren(QtCore.QObject)}
        self.assertLessEqual({K.KestTimelineSlider, K.KestSliderThumb, K.KestSliderMagneticPoint}, found)


class Accessors(TestCase):
    def test_setters_reach_the_getters_and_the_meta_object(self):
        for factory, accessors in ACCESSORS:
            parent = QtWidgets.QWidget()
            widget = factory(parent)
            meta = widget.metaObject()
            for setter, getter, value in accessors:
                with self.subTest(cls=type(widget).__name__, setter=setter):
                    getattr(widget, setter)(value)
                    self.assertEqual(getattr(widget, getter)(), value)
            # Every property the meta-object declares reads back the same through QObject.property().
            for i in range(meta.propertyOffset(), meta.propertyCount()):
                prop = meta.property(i)
                with self.subTest(cls=type(widget).__name__, property=prop.name()):
                    self.assertTrue(prop.isValid())
                    self.assertEqual(widget.property(prop.name()), prop.read(widget))


class Signals(TestCase):
    def check(self, widget, signal, action, expected):
        received = []
        getattr(widget, signal).connect(lambda *args: received.append(args))
        action(widget)
        self.assertEqual(received, expected)

    def test_signals_reach_python_slots_with_their_arguments(self):
        big = 5 * 10 ** 11

        def timeline(parent):
            slider = K.KestTimelineSlider(parent)
            slider.setTimeRange(0, 10 ** 12)
            return slider

        def double_slider(parent):
            slider = K.KestDoubleSlider(parent)
            slider.setRange(0, 100)
            slider.setMultiplier(0.5)
            return slider

        cases = [
            (K.KestComboBox, "displayTextChanged", lambda w: w.setDisplayText("Pick"), [()]),
            (K.KestComboBox, "elidingChanged", lambda w: w.setEliding(False), [()]),
            (K.KestComboBox, "mouseWheelEnabledChanged", lambda w: w.setMouseWheelEnabled(False), [()]),
            (K.KestComboBox, "widePopupEnabledChanged", lambda w: w.setWidePopupEnabled(False), [()]),
            (double_slider, "doubleValueChanged", lambda w: w.setDoubleValue(10.0), [(10.0,)]),
            (K.KestLabel, "originalTextChanged", lambda w: w.setOriginalText("Hi"), [("Hi",)]),
            (K.KestLabel, "clicked", lambda w: QTest.mouseClick(w, Qt.MouseButton.LeftButton), [()]),
            (K.KestLineEdit, "originalTextChanged", lambda w: w.setOriginalText("abc"), [("abc",)]),
            (K.KestSliderButton, "valueChanged", lambda w: w.setValue(130), [(100,)]),
            (K.KestSliderButton, "toggled", lambda w: w.toggle(False), [(False,)]),
            (thumb_of, "valueChanged", lambda w: w.setValue(40), [(40,)]),
            (thumb_of, "stepped", lambda w: QTest.keyClick(w, Qt.Key.Key_Up), [(120,)]),
            (timeline, "timeChanged", lambda w: w.setTime(big), [(big,)]),
            (K.KestTimeEdit, "EnterPressed", lambda w: QTest.keyClick(w, Qt.Key.Key_Return), [()]),
        ]
        for factory, signal, action, expected in cases:
            with self.subTest(factory=factory.__name__, signal=signal):
                parent = QtWidgets.QWidget()
                self.check(factory(parent), signal, action, expected)

    def test_the_style_sheet_editor_reports_saves_and_loads(self):
        editor = K.KestRuntimeStylesheetEditor()
        received = []
        editor.saved.connect(lambda ok, message: received.append(("saved", ok, message)))
        editor.loaded.connect(lambda ok, message: received.append(("loaded", ok, message)))
        with tempfile.TemporaryDirectory() as folder:
            editor.findChild(QtWidgets.QLineEdit, "filenameLineEdit").setText(os.path.join(folder, "sheet.qss"))
            editor.findChild(QtWidgets.QPlainTextEdit).setPlainText("QLabel { color: red; }")
            editor.findChild(QtWidgets.QPushButton, "saveToFile").click()
            editor.findChild(QtWidgets.QPushButton, "loadFromFile").click()
        self.assertEqual([(kind, ok) for kind, ok, _ in received], [("saved", True), ("loaded", True)])
        self.assertTrue(all("sheet.qss" in message for _, _, message in received), received)

    def test_slots_connect_to_qt_signals(self):
        stack = K.KestUndoStack()
        done = []

        class Command(QUndoCommand):
            def undo(self):
                done.append("undo")

        stack.push(Command())
        button = QtWidgets.QPushButton()
        button.clicked.connect(stack.undo)
        button.click()
        self.assertEqual(done, ["undo"])


class Overrides(TestCase):
    """super() in a Python override must run the library's handler, not Qt's."""

    def test_overrides_are_called_from_cpp_and_reach_the_library(self):
        def slider_press(w):
            w.setOrientation(Qt.Orientation.Horizontal)
            w.setRange(0, 100)
            w.resize(212, 30)
            QTest.mouseClick(w, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, QtCore.QPoint(160, 15))
            # QSlider alone would page-step to 10; the library moves the thumb to the pointer.
            self.assertGreater(w.value(), 60)

        def combo_wheel(w):
            w.addItems(["a", "b", "c"])
            w.setMouseWheelEnabled(False)
            event = wheel(w, -120)
            self.assertEqual(w.currentIndex(), 0)
            self.assertFalse(event.isAccepted())

        def label_press(w):
            clicks = []
            w.clicked.connect(lambda: clicks.append(1))
            QTest.mouseClick(w, Qt.MouseButton.LeftButton)
            self.assertEqual(clicks, [1])

        def line_focus_out(w):
            w.setText("typed")
            QtWidgets.QApplication.sendEvent(w, QtGui.QFocusEvent(QtCore.QEvent.Type.FocusOut))
            self.assertEqual(w.originalText(), "typed")

        def thumb_key(w):
            steps = []
            w.stepped.connect(steps.append)
            QTest.keyClick(w, Qt.Key.Key_Down)
            self.assertEqual(steps, [-120])

        def time_step(w):
            w.setTime(QtCore.QTime(23, 30))
            w.setCurrentSection(QtWidgets.QDateTimeEdit.Section.HourSection)
            w.stepUp()
            # Saturates at the end of the day instead of wrapping.
            self.assertEqual(w.time(), QtCore.QTime(23, 59, 59, 999))

        def spin_validate(w):
            w.setDecimals(1)
            w.setSingleStep(0.5)
            w.setFixupWithStep(True)
            w.lineEdit().selectAll()
            QTest.keyClicks(w, "1.3")
            self.assertNotEqual(w.text(), "1.3")

        def spin_wheel(w):
            w.setEditableInFocus(True)
            event = wheel(w, 120)
            self.assertEqual(w.value(), 0)
            self.assertFalse(event.isAccepted())

        def stacked_hint(w):
            small, large = QtWidgets.QLabel("a"), QtWidgets.QLabel("a much longer page\nof two lines")
            w.addWidget(small)
            w.addWidget(large)
            holder = QtWidgets.QWidget()
            QtWidgets.QVBoxLayout(holder).addWidget(w)
            holder.layout().setContentsMargins(0, 0, 0, 0)
            # The hint follows the current page, not the largest one as in QStackedWidget.
            self.assertEqual(holder.layout().sizeHint(), small.minimumSizeHint())

        def frame_event(w):
            w.setLayoutMarginLeft(7)
            layout = QtWidgets.QHBoxLayout(w)
            QtWidgets.QApplication.sendEvent(w, QtCore.QEvent(QtCore.QEvent.Type.LayoutRequest))
            self.assertEqual(layout.contentsMargins().left(), 7)

        def matrix_paint(w):
            w.setRowCount(1)
            w.setColumnCount(1)
            w.setColorAt(0, 0, K.QLedMatrix.Red)
            w.resize(10, 10)
            image = w.grab().toImage()
            self.assertEqual(image.pixelColor(5, 5).rgba(), K.QLedMatrix.Red)

        def timeline_move(w):
            w.setOrientation(Qt.Orientation.Horizontal)
            w.setTimeRange(0, 60000)
            w.resize(212, 30)
            mouse_move(w, QtCore.QPoint(106, 15))

        def magnetic_filter(w):
            w.parent().setRange(0, 100)
            QtWidgets.QApplication.sendEvent(w.parent(), QtCore.QEvent(QtCore.QEvent.Type.FocusIn))

        cases = [
            (K.KestSlider, "mousePressEvent", slider_press),
            (K.KestComboBox, "wheelEvent", combo_wheel),
            (K.KestLabel, "mousePressEvent", label_press),
            (K.KestLineEdit, "focusOutEvent", line_focus_out),
            (K.KestSliderThumb, "keyPressEvent", thumb_key),
            (K.KestTimeEdit, "stepBy", time_step),
            (K.KestDoubleSpinBox, "validate", spin_validate),
            (K.KestSpinBox, "wheelEvent", spin_wheel),
            (K.KestCustomSlider, "wheelEvent", spin_wheel),
            (K.KestDoubleSlider, "wheelEvent", spin_wheel),
            (K.KestStackedWidget, "sizeHint", stacked_hint),
            (K.KestFrame, "event", frame_event),
            (K.QLedMatrix, "paintEvent", matrix_paint),
            (K.KestTimelineSlider, "mouseMoveEvent", timeline_move),
            (K.KestSliderMagneticPoint, "eventFilter", magnetic_filter),
        ]
        for cls, method, exercise in cases:
            with self.subTest(cls=cls.__name__, method=method):
                subclass, calls = recording_subclass(cls, method)
                parent = QtWidgets.QWidget()
                if cls is K.KestSliderThumb:
                    slider = K.KestSlider(parent)
                    slider.setRange(0, 100)
                    widget = subclass(slider)
                elif cls is K.KestSliderMagneticPoint:
                    widget = subclass(QtWidgets.QSlider(parent), 50, 5)
                else:
                    widget = subclass(parent)
                exercise(widget)
                self.assertTrue(calls, f"{cls.__name__}.{method} was not called from C++")
