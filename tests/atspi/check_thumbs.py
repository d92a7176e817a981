"""Reads the fixture's slider through the desktop accessibility bus, as a
screen reader does, and checks that every thumb appears with its name and
value, that the value can be set from there, and that the slider lists them
by value. Exits non-zero with a message on the first mismatch."""

import sys
import time

import pyatspi


def find_application(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    names = [a.name for a in pyatspi.Registry.getDesktop(0) if a is not None]
    sys.exit("the fixture never appeared on the accessibility bus; applications: %r" % names)


def find(node, predicate):
    if predicate(node):
        return node
    for child in node:
        if child is None:
            continue
        found = find(child, predicate)
        if found is not None:
            return found
    return None


def value_of(node):
    return node.queryValue().currentValue


def main():
    app = find_application("kest-atspi-fixture", 20)
    slider = find(app, lambda n: n.getRoleName() == "slider" and n.name == "Loop")
    if slider is None:
        sys.exit("no slider named 'Loop'")
    thumbs = [(child.name, child.getRoleName(), value_of(child)) for child in slider]
    expected = [("start", "slider", 20.0), ("default", "slider", 50.0), ("Loop end", "slider", 80.0)]
    print("thumbs:", thumbs)
    if thumbs != expected:
        sys.exit("thumbs are %r, expected %r" % (thumbs, expected))
    if value_of(slider) != 50.0:
        sys.exit("slider value %r, expected 50" % value_of(slider))

    start = slider[0]
    start.queryValue().currentValue = 65.0
    deadline = time.monotonic() + 5
    while value_of(start) != 65.0 and time.monotonic() < deadline:
        time.sleep(0.1)
    if value_of(start) != 65.0:
        sys.exit("setting the thumb's value through the bus gave %r" % value_of(start))
    order = [child.name for child in slider]
    print("after moving start to 65:", order)
    if order != ["default", "start", "Loop end"]:
        sys.exit("children not in value order: %r" % order)
    print("ok")


main()
