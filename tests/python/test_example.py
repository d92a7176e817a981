"""The README's example page: a drag through the window system is one undo step."""

import importlib.util
import os

from kesttest import QTest, Qt, QtCore, SOURCE_DIR, TestCase

spec = importlib.util.spec_from_file_location("gallery", os.path.join(SOURCE_DIR, "python", "examples", "gallery.py"))
gallery = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gallery)


class ExamplePage(TestCase):
    def test_a_drag_is_undone_and_redone_as_one_step(self):
        page = gallery.SlidersPage()
        page.resize(640, 360)
        page.show()
        self.assertTrue(QTest.qWaitForWindowExposed(page))
        thumb = page.slider.thumbByName("end")
        window = page.windowHandle()
        start = thumb.mapTo(page, QtCore.QPoint(7, 7))
        QTest.mousePress(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, start)
        for dx in (-10, -20, -30, -40):
            QTest.mouseMove(window, start + QtCore.QPoint(dx, 0))
        QTest.mouseRelease(window, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier,
                           start + QtCore.QPoint(-40, 0))
        dragged = thumb.value()
        self.assertLess(dragged, 80)
        self.assertIn(f"end {dragged}", page.values.text())
        page.history.undo()
        self.assertEqual(thumb.value(), 80)
        self.assertFalse(page.history.canUndo())
        page.history.redo()
        self.assertEqual(thumb.value(), dragged)
        page.close()
