"""Plain Python values where the C++ API takes structs, colour maps and unsigned colours."""

from kesttest import K, QtCore, QtWidgets, TestCase

Range = K.KestSlider.Range


class Ranges(TestCase):
    def test_tuples_and_ranges_convert_alike(self):
        slider = K.KestSlider()
        slider.setRanges([(1, 5), (7, 3, True), Range(10, 20, True), Range()])
        self.assertEqual(slider.ranges(), [Range(1, 5, False), Range(7, 3, True), Range(10, 20, True), Range(0, 0, False)])
        first = slider.ranges()[1]
        self.assertEqual((first.start, first.end, first.selected), (7, 3, True))
        self.assertEqual(repr(first), "KestSlider.Range(7, 3, True)")

    def test_malformed_ranges_raise_and_keep_the_old_ones(self):
        slider = K.KestSlider()
        slider.setRanges([(1, 2)])
        for bad in ([(1,)], [(1, 2, 3, 4)], [("a", 2)], [(2 ** 31, 0)], [[1, 2]], (1, 2)):
            with self.subTest(bad=bad):
                with self.assertRaises((TypeError, OverflowError)):
                    slider.setRanges(bad)
                self.assertEqual(slider.ranges(), [Range(1, 2)])


class Colours(TestCase):
    def setUp(self):
        self.matrix = K.QLedMatrix()
        self.matrix.setRowCount(2)
        self.matrix.setColumnCount(3)

    def test_colours_are_unsigned_both_ways(self):
        self.assertEqual(K.QLedMatrix.Red, 0xFFFF0000)
        self.assertEqual(K.QLedMatrix.NoColor, 0xFF222222)
        self.matrix.setColorAt(1, 2, K.QLedMatrix.White)
        self.assertEqual(self.matrix.colorAt(1, 2), 0xFFFFFFFF)
        self.assertEqual(self.matrix.colorAt(0, 0), K.QLedMatrix.NoColor)

    def test_colour_maps_come_from_any_nested_sequence(self):
        # Indexed [column][row]; a ragged map leaves the lamps it does not cover alone.
        self.matrix.setColorMap([[K.QLedMatrix.Red, 0x80112233], (K.QLedMatrix.Blue,), range(0x10, 0x12)])
        self.assertEqual([[self.matrix.colorAt(r, c) for c in range(3)] for r in range(2)],
                         [[0xFFFF0000, 0xFF0000FF, 0x10], [0x80112233, K.QLedMatrix.NoColor, 0x11]])

    def test_bad_colours_raise_and_change_nothing(self):
        cases = [
            ([[2 ** 32]], OverflowError, "[0][0]"),
            ([[1], [1, -1]], OverflowError, "[1][1]"),
            ([[1], ["red"]], TypeError, ""),
            ([5], TypeError, "column 0"),
            (7, TypeError, ""),
        ]
        for colour_map, error, where in cases:
            with self.subTest(colour_map=colour_map):
                with self.assertRaises(error) as raised:
                    self.matrix.setColorMap(colour_map)
                self.assertIn(where, str(raised.exception))
                self.assertEqual(self.matrix.colorAt(0, 0), K.QLedMatrix.NoColor)
        with self.assertRaises(OverflowError):
            self.matrix.setColorAt(0, 0, -1)


class Others(TestCase):
    def test_magnetism_takes_an_int_for_four_equal_distances(self):
        magnet = K.KestMagnet(0)
        point = K.KestMagnetFixedPoint(50)
        magnet.attachPoint(point, 5)
        self.assertEqual(magnet.moveTo(46), 50)
        wide = K.KestMagnet.Magnetism(1)
        wide.setLeft(20, 2)
        self.assertEqual((wide.leftIn(), wide.leftOut(), wide.rightIn(), wide.rightOut()), (20, 2, 1, 1))
        with self.assertRaises(OverflowError):
            magnet.attachPoint(point, 2 ** 40)

    def test_none_where_cpp_needs_an_object_raises(self):
        slider = K.KestSlider()
        thumb = slider.addThumb("a")
        # Where the library takes null, None is fine.
        slider.moveThumbTo(None, 1)
        self.assertIsNone(K.KestSliderMagneticPoint(None, 1, 1).parent())
        thumb.detachMagnetPoint(None)
        calls = [
            lambda: K.KestSliderThumb(None),
            lambda: thumb.attachMagnetPoint(None, 1),
            lambda: K.KestMagnet(0).attachPoint(None, 1),
            lambda: K.KestMagnetSliderThumbPoint(None),
        ]
        for i, call in enumerate(calls):
            with self.subTest(call=i):
                with self.assertRaises(TypeError):
                    call()

    def test_a_python_override_of_a_fixed_point_moves_it(self):
        class Shifted(K.KestMagnetFixedPoint):
            def position(self):
                return super().position() + 10

        magnet = K.KestMagnet(0)
        magnet.attachPoint(Shifted(40), 3)
        self.assertEqual(magnet.moveTo(48), 50)
        self.assertEqual(magnet.moveTo(41), 41)

    def test_margins_text(self):
        self.assertEqual(K.Util.marginsToStr(QtCore.QMargins(1, 2, 3, 4)), "2 3 4 1")
        self.assertEqual(K.Util.strToMargins("1 2"), QtCore.QMargins(2, 1, 2, 1))
        self.assertEqual(K.Util.strToMarginsF("0.5"), QtCore.QMarginsF(0.5, 0.5, 0.5, 0.5))

    def test_label_names_its_clickable_property(self):
        label = K.KestLabel()
        label.setProperty(K.KestLabel.CLICKABLE, False)
        self.assertFalse(label.isClickable())
