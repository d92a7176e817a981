"""Who deletes what: objects Python hands to the library must neither be freed
under it nor outlive it as dangling wrappers."""

import gc
import weakref

from kesttest import Follower, K, QtCore, QtWidgets, QUndoCommand, TestCase, sip


class Command(QUndoCommand):
    def __init__(self, name, log):
        super().__init__(name)
        self.log = log

    def undo(self):
        self.log.append("undo " + self.text())

    def redo(self):
        self.log.append("redo " + self.text())


class UndoOwnership(TestCase):
    def test_rollback_undoes_and_deletes_commands_python_dropped(self):
        log = []
        stack = K.KestUndoStack()
        stack.startTransaction()
        kept = Command("kept", log)
        stack.push(kept)
        stack.push(Command("dropped", log))
        gc.collect()
        stack.rollbackTransaction()
        self.assertEqual(log, ["undo dropped", "undo kept"])
        self.assertTrue(sip.isdeleted(kept))
        self.assertFalse(stack.canUndo())

    def test_committed_commands_stay_alive_inside_the_transaction(self):
        log = []
        stack = K.KestUndoStack()
        stack.startTransaction()
        for name in ("a", "b"):
            stack.push(Command(name, log))
        stack.commitTransaction()
        gc.collect()
        step = Stack.command_of(stack, 0)
        self.assertIsInstance(step, K.KestUndoStack.TransactionCommand)
        self.assertEqual([c.text() for c in step.commands], ["a", "b"])
        stack.undo()
        stack.redo()
        self.assertEqual(log, ["undo b", "undo a", "redo a", "redo b"])
        commands = step.commands
        del stack
        gc.collect()
        self.assertTrue(all(sip.isdeleted(c) for c in commands))

    def test_clear_no_delete_hands_the_commands_to_python(self):
        log = []
        stack = Stack()
        kept = Command("kept", log)
        stack.push(kept)
        dropped = weakref.ref(Command("dropped", log))
        stack.push(dropped())
        stack.clearNoDelete()
        gc.collect()
        self.assertEqual(stack.count(), 0)
        self.assertFalse(sip.isdeleted(kept))
        self.assertTrue(sip.ispyowned(kept))
        self.assertIsNone(dropped())
        # The stack no longer holds it, so deleting the stack leaves it alone.
        del stack
        gc.collect()
        self.assertFalse(sip.isdeleted(kept))


class Stack(K.KestUndoStack):
    @staticmethod
    def command_of(stack, index):
        return K.KestUndoStack.command(stack, index)


class MagnetOwnership(TestCase):
    def setUp(self):
        self.slider = K.KestSlider()
        self.slider.setRange(0, 100)
        self.thumb = self.slider.addThumb("handle")

    def test_attached_points_outlive_python_references_and_the_thumb(self):
        follower = Follower(40)
        watch = weakref.ref(follower)
        self.thumb.attachMagnetPoint(follower, 5)
        self.thumb.attachMagnetPoint(K.KestMagnetFixedPoint(80), 5)
        del follower
        gc.collect()
        self.assertEqual(self.thumb.moveMagnetTo(37), 40)
        self.assertEqual(self.thumb.moveMagnetTo(77), 80)
        watch().where = 60
        self.assertEqual(self.thumb.moveMagnetTo(58), 60)

        self.slider.removeThumb("handle")
        gc.collect()
        with self.assertRaises(RuntimeError):
            self.thumb.moveMagnetTo(10)
        self.assertEqual(watch().position(), 60)

    def test_detached_points_go_back_to_python(self):
        point = K.KestMagnetFixedPoint(50)
        watch = weakref.ref(point)
        self.thumb.attachMagnetPoint(point, 5)
        self.assertFalse(sip.ispyowned(point))
        self.thumb.detachMagnetPoint(point)
        self.assertTrue(sip.ispyowned(point))
        self.assertEqual(self.thumb.moveMagnetTo(48), 48)
        del point
        gc.collect()
        self.assertIsNone(watch())

    def test_a_magnet_python_owns_keeps_its_points_valid(self):
        magnet = K.KestMagnet(0)
        magnet.attachPoint(Follower(30), 4)
        gc.collect()
        copy = K.KestMagnet(magnet)
        del magnet
        gc.collect()
        self.assertEqual(copy.moveTo(27), 30)

    def test_a_thumb_point_leaves_the_magnets_when_its_thumb_goes(self):
        leader = self.slider.addThumb("leader")
        leader.setValue(70)
        point = K.KestMagnetSliderThumbPoint(leader)
        self.thumb.attachMagnetPoint(point, 3)
        self.slider.removeThumb("leader")
        gc.collect()
        self.assertEqual(self.thumb.moveMagnetTo(68), 68)
        # It stays at the thumb's last value, for magnets it is attached to later.
        self.assertEqual(point.position(), 70)

    def test_a_point_deleted_from_python_leaves_its_magnets(self):
        point = Follower(50)
        self.thumb.attachMagnetPoint(point, 5)
        sip.delete(point)
        self.assertEqual(self.thumb.moveMagnetTo(48), 48)

    def test_a_thumb_point_follows_its_thumb(self):
        leader = self.slider.addThumb("leader")
        leader.setValue(70)
        self.thumb.attachMagnetPoint(K.KestMagnetSliderThumbPoint(leader), 3)
        gc.collect()
        self.assertEqual(self.thumb.moveMagnetTo(68), 70)
        leader.setValue(20)
        self.assertEqual(self.thumb.moveMagnetTo(22), 20)


class WidgetOwnership(TestCase):
    def test_parented_python_widgets_live_with_their_parent(self):
        class Panel(K.KestFrame):
            pass

        parent = QtWidgets.QWidget()
        panel = Panel(parent)
        panel.note = "python state"
        label = K.KestLabel(panel)
        K.KestSliderMagneticPoint(K.KestSlider(panel), 5, 3)
        del panel, label
        gc.collect()
        found = parent.findChild(Panel)
        self.assertEqual(found.note, "python state")
        self.assertIsInstance(found.findChild(K.KestSliderMagneticPoint), K.KestSliderMagneticPoint)

        children = parent.findChildren(QtCore.QObject)
        sip.delete(parent)
        self.assertTrue(all(sip.isdeleted(child) for child in children))

    def test_unparenting_gives_the_widget_back_to_python(self):
        parent = QtWidgets.QWidget()
        label = K.KestLabel(parent)
        destroyed = []
        label.destroyed.connect(lambda: destroyed.append(True))
        label.setParent(None)
        del label
        gc.collect()
        self.assertEqual(destroyed, [True])
        self.assertEqual(parent.findChildren(K.KestLabel), [])
