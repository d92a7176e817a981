"""A drag through the window system, as a user makes it, pulled by a magnet.

PyQt's QTest.mouseMove(widget) only moves the cursor; the QWindow overloads
send real events, which the pressed thumb receives as a drag."""

import gc

from kesttest import Follower, K, QTest, Qt, QtCore, QtWidgets, TestCase


class LoggingThumb(K.KestSliderThumb):
    def __init__(self, slider):
        super().__init__(slider)
        self.moves = 0

    def mouseMoveEvent(self, event):
        self.moves += 1
        super().mouseMoveEvent(event)


class Drag(TestCase):
    def make_slider(self, thumb_class):
        # 1000 pixels of axis for 1000 values: value v sits at x = 6 + v.
        slider = K.KestSlider()
        slider.setOrientation(Qt.Orientation.Horizontal)
        slider.setRange(0, 1000)
        slider.resize(1012, 30)
        thumb = thumb_class(slider)
        thumb.setName("a")
        thumb.setParentMargin(14)
        thumb.setValue(100)
        thumb.show()
        slider.show()
        self.assertTrue(QTest.qWaitForWindowExposed(slider))
        return slider, thumb

    def drag(self, slider, thumb, target):
        window = slider.windowHandle()
        press = thumb.mapTo(slider, QtCore.QPoint(7, 7))
        end = QtCore.QPoint(target + 6, 21)
        QTest.mousePress(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, press)
        QTest.mouseMove(window, QtCore.QPoint((press.x() + end.x()) // 2, 21))
        QTest.mouseMove(window, end)
        QTest.mouseRelease(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, end)

    def test_a_dragged_thumb_snaps_to_python_points(self):
        cases = [
            ("fixed point catches", K.KestMagnetFixedPoint, 295, 300),
            ("python point catches", Follower, 295, 300),
            ("out of reach", Follower, 289, 289),
        ]
        for name, point_class, target, expected in cases:
            with self.subTest(name):
                slider, thumb = self.make_slider(LoggingThumb)
                thumb.attachMagnetPoint(point_class(300), 10)
                gc.collect()
                events = []
                thumb.dragStarted.connect(lambda: events.append("started"))
                thumb.dragFinished.connect(lambda: events.append("finished"))
                thumb.valueChanged.connect(events.append)
                self.drag(slider, thumb, target)
                self.assertEqual(thumb.value(), expected)
                self.assertEqual(events[0], "started")
                self.assertEqual(events[-2:], [expected, "finished"])
                self.assertGreaterEqual(thumb.moves, 2)
                slider.close()

    def test_a_magnetic_point_pulls_a_plain_slider_handle(self):
        slider = K.KestCustomSlider()
        slider.setOrientation(Qt.Orientation.Horizontal)
        slider.setRange(0, 100)
        slider.resize(212, 30)
        K.KestSliderMagneticPoint(slider, 50, 8)
        slider.show()
        self.assertTrue(QTest.qWaitForWindowExposed(slider))
        slider.setFocus()
        window = slider.windowHandle()
        option = QtWidgets.QStyleOptionSlider()
        slider.initStyleOption(option)
        style = QtWidgets.QStyle
        handle = slider.style().subControlRect(style.ComplexControl.CC_Slider, option,
                                               style.SubControl.SC_SliderHandle, slider)
        start = handle.center()
        QTest.mousePress(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, start)
        # Value 50 sits at x = 106 of the 212 pixels; 100 is inside the 8-pixel zone.
        for x in (40, 70, 100):
            QTest.mouseMove(window, QtCore.QPoint(x, start.y()))
        self.assertEqual(slider.value(), 50)
        QTest.mouseRelease(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier,
                           QtCore.QPoint(100, start.y()))
