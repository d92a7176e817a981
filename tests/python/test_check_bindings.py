"""The check that keeps the .sip files in step must name what a header adds."""

import contextlib
import importlib.util
import io
import os
import shutil
import tempfile

from kesttest import FLAVOUR, K, SOURCE_DIR, TestCase

spec = importlib.util.spec_from_file_location("check_bindings", os.path.join(SOURCE_DIR, "python", "check_bindings.py"))
check_bindings = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_bindings)


class CheckBindings(TestCase):
    def run_check(self, include_dir):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = check_bindings.main(["check", FLAVOUR, include_dir, os.path.join(SOURCE_DIR, "python")])
        return status, out.getvalue()

    def test_the_headers_as_they_are_pass(self):
        status, out = self.run_check(os.path.join(SOURCE_DIR, "include"))
        self.assertEqual(status, 0, out)

    def test_additions_to_a_header_are_named(self):
        with tempfile.TemporaryDirectory() as include:
            for name in os.listdir(os.path.join(SOURCE_DIR, "include")):
                shutil.copy(os.path.join(SOURCE_DIR, "include", name), include)
            edits = {
                "KestSlider.h": ("    Q_PROPERTY(int grooveOffset",
                                 "    Q_PROPERTY(bool thumbCentred READ isThumbCentred WRITE setThumbCentred)\n"
                                 "    Q_PROPERTY(int grooveOffset"),
                "KestRuntimeStylesheetEditor.h": ("private:\n    Q_DECLARE_PRIVATE",
                                                  "Q_SIGNALS:\n    void reverted(bool ok);\n\n"
                                                  "public Q_SLOTS:\n    void revert();\n\n"
                                                  "private:\n    Q_DECLARE_PRIVATE"),
                "KestMagnet.h": ("    int moveTo(int value);", "    int moveTo(int value);\n    int position() const;"),
                "QLedMatrix.h": ("    Q_ENUM(LEDColor)\n", "    Q_ENUM(LEDColor)\n    static constexpr int MaximumRows = 1024;\n"),
                "KestSpinBox.h": ("    void wheelEvent(QWheelEvent *event) override;",
                                  "    void wheelEvent(QWheelEvent *event) override;\n"
                                  "    void keyPressEvent(QKeyEvent *event) override;"),
            }
            for name, (old, new) in edits.items():
                path = os.path.join(include, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                self.assertIn(old, text)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text.replace(old, new, 1))
            with open(os.path.join(include, "KestKnob.h"), "w") as f:
                f.write("#pragma once\n")
            status, out = self.run_check(include)
        self.assertEqual(status, 1)
        for expected in ("KestKnob.h: no KestKnob.sip",
                         "KestSlider: property 'thumbCentred' accessor 'isThumbCentred' missing",
                         "KestSlider: property 'thumbCentred' accessor 'setThumbCentred' missing",
                         "KestRuntimeStylesheetEditor: signal member 'reverted' missing",
                         "KestRuntimeStylesheetEditor: public member 'revert' missing",
                         "KestMagnet: public member 'position' missing",
                         "KestSpinBox: override 'keyPressEvent' not redeclared",
                         "QLedMatrix: public member 'MaximumRows' missing"):
            self.assertIn(expected, out)

    def test_meta_object_members_the_module_lacks_are_named(self):
        # A stand-in for a module whose KestSliderButton lost a signal and a slot
        # but keeps the real meta-object, which is what a stale .sip file gives.
        real = K.KestSliderButton
        members = {name: getattr(real, name) for name in dir(real) if name not in ("toggled", "showSlider")}
        stale = type("KestSliderButton", (), members)
        problems = []
        check_bindings.check_meta_object(stale, "KestSliderButton", problems)
        self.assertEqual(sorted(problems), ["KestSliderButton: signal 'toggled(bool)' missing from the module",
                                            "KestSliderButton: slot 'showSlider()' missing from the module"])
