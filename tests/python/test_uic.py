"""Designer forms that use our widgets, loaded and compiled by PyQt's uic."""

import io
import os
import unittest
import xml.etree.ElementTree as ElementTree

from kesttest import FLAVOUR, K, QtWidgets, SOURCE_DIR, TestCase

try:
    import importlib
    uic = importlib.import_module(FLAVOUR + ".uic")
except ImportError:
    uic = None

FORM = os.path.join(SOURCE_DIR, "tests", "designer", "kestform.ui")


# Properties that read back in a normal form of their own, not as written.
NORMALISED = {"layoutWidgetAlign"}


def simple_properties(element):
    """The form's number, bool and string properties of one widget element."""
    for prop in element.findall("property"):
        if prop.get("name") in NORMALISED:
            continue
        value = prop[0]
        if value.tag == "number":
            yield prop.get("name"), int(value.text)
        elif value.tag == "bool":
            yield prop.get("name"), value.text == "true"
        elif value.tag == "string":
            yield prop.get("name"), value.text or ""


@unittest.skipIf(uic is None, FLAVOUR + ".uic is not installed")
class Forms(TestCase):
    @classmethod
    def setUpClass(cls):
        # The installed plugin sits in the package's uic folder; the build tree mirrors it.
        plugins = os.path.join(os.path.dirname(K.__file__), "uic", "widget-plugins")
        if plugins not in uic.widgetPluginPath:
            uic.widgetPluginPath.append(plugins)
        cls.widgets = [w for w in ElementTree.parse(FORM).iter("widget") if hasattr(K, w.get("class"))]

    def check_form(self, form):
        self.assertTrue(self.widgets)
        for element in self.widgets:
            name, class_name = element.get("name"), element.get("class")
            with self.subTest(widget=name):
                widget = form.findChild(QtWidgets.QWidget, name)
                self.assertIsInstance(widget, getattr(K, class_name))
                for prop, value in simple_properties(element):
                    self.assertEqual(widget.property(prop), value, prop)

    def test_load_ui_makes_our_widgets_with_the_forms_properties(self):
        self.check_form(uic.loadUi(FORM))

    def test_compiled_form_builds_the_same_widgets(self):
        code = io.StringIO()
        uic.compileUi(FORM, code)
        self.assertIn(f"from {FLAVOUR}.KestWidget import KestComboBox", code.getvalue().splitlines()[-1])
        namespace = {}
        exec(code.getvalue(), namespace)
        form = QtWidgets.QWidget()
        namespace["Ui_KestForm"]().setupUi(form)
        self.check_form(form)
