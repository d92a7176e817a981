"""Checks that the Python module keeps up with the public headers.

    check_bindings.py PyQt5|PyQt6 INCLUDE_DIR SIP_DIR

Fails, naming every gap, when a public header has no .sip file, when a class,
method, member, property accessor, signal, slot or enumerator of a header is
missing from the module, when an override in a header is not redeclared (so
that a Python subclass's super() reaches the library's code, not Qt's), or
when a class's meta-object lists a property, signal, slot or enum that the
module does not expose. The meta-objects come from the compiled library, so
what moc saw is compared with what sip exposes.
"""

import importlib
import os
import re
import sys

# Left out on purpose, each with what stands in for it.
NOT_BOUND = {
    # A reference into the thumb would outlive removeThumb() in Python.
    ("KestSliderThumb", "magnet"): "attachMagnetPoint, detachMagnetPoint, moveMagnetTo",
}

# str covers every text: overloads for string references and views add nothing in Python.
STRING_VIEWS = ("QStringRef", "QStringView")

KEYWORDS = {"Q_OBJECT", "Q_PROPERTY", "Q_ENUM", "Q_DISABLE_COPY", "Q_DECLARE_PRIVATE", "Q_DECLARE_TYPEINFO",
            "friend", "using", "typedef", "template"}
ACCESS = re.compile(r"\b(public|protected|private)\s*(?:Q_SLOTS|slots)?\s*:|\b(Q_SIGNALS|signals)\s*:")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    return re.sub(r"^\s*#[^\n]*", " ", text, flags=re.M)


def matching_brace(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    raise ValueError("unbalanced braces")


def statements(body):
    """Yields (access, text, inner body or None) for each declaration at the top of a class body."""
    access = "private"
    i = 0
    start = 0
    while i < len(body):
        c = body[i]
        if c in ";{":
            text = body[start:i]
            inner = None
            if c == "{":
                end = matching_brace(body, i)
                inner = body[i + 1:end]
                i = end
                # A nested type's body ends at "};", an inline function's at "}".
                if i + 1 < len(body) and body[i + 1] == ";":
                    i += 1
            for m in ACCESS.finditer(text):
                access = "signal" if m.group(2) else m.group(1)
            text = ACCESS.split(text)[-1].strip()
            if text:
                yield access, text, inner
            start = i + 1
        i += 1


def check_class(py_scope, name, body, qualname, problems):
    py_cls = getattr(py_scope, name, None)
    if py_cls is None:
        problems.append(f"{qualname}: class missing from the module")
        return
    # sip fills a type's dictionary lazily; listing it loads every member.
    dir(py_cls)
    # Property macros carry no semicolon: they are read from the body as a whole.
    properties = re.findall(r"Q_PROPERTY\((?:[^()]|\([^()]*\))*\)", body)
    # Macros carry no semicolon either, and would run into the declaration after them.
    declarations = re.sub(r"\bQ_[A-Z_]+\s*\((?:[^()]|\([^()]*\))*\)|\bQ_(OBJECT|GADGET)\b", " ", body)
    for access, text, inner in statements(declarations):
        head = text.split("(")[0].split()
        if re.match(r"(class|struct)\b", text) and inner is not None:
            nested = re.match(r"(?:class|struct)\s+(?:KESTWIDGET_EXPORT\s+)?(\w+)", text).group(1)
            if access != "private":
                check_class(py_cls, nested, inner, f"{qualname}.{nested}", problems)
            continue
        if not head or head[0] in KEYWORDS or text.startswith(("enum", "Q_")) or access == "private":
            continue
        call = re.search(r"(~?\w+|operator\s*\S+)\s*\(", text)
        if call:
            member = call.group(1)
            if member in (name, "~" + name) or member.startswith("operator"):
                continue
        else:
            # A data member, perhaps with an initialiser.
            member = re.findall(r"\w+", text.split("=")[0])[-1]
        key = (qualname, member)
        if member not in dir(py_cls) and key not in NOT_BOUND:
            problems.append(f"{qualname}: {access} member '{member}' missing from the module")
        elif re.search(r"\boverride\b", text) and member not in vars(py_cls):
            # Inherited from Qt's binding, a Python subclass's super() would skip the library's code.
            problems.append(f"{qualname}: override '{member}' not redeclared in the module")
    for prop in properties:
        m = re.search(r"Q_PROPERTY\(\s*[\w:<>]+\s+(\w+)\s+READ\s+(\w+)(?:\s+WRITE\s+(\w+))?", prop)
        for accessor in filter(None, (m.group(2), m.group(3))):
            if not hasattr(py_cls, accessor):
                problems.append(f"{qualname}: property '{m.group(1)}' accessor '{accessor}' missing from the module")
    if hasattr(py_cls, "staticMetaObject"):
        check_meta_object(py_cls, qualname, problems)


def scoped(cls, enum):
    """PyQt6 scopes enum members; PyQt5 also has them on the class."""
    return getattr(cls, enum, cls)


def check_meta_object(py_cls, qualname, problems):
    meta = py_cls.staticMetaObject
    from_qt = importlib.import_module(type(meta).__module__)
    if meta.className() != qualname:
        # A class without Q_OBJECT shares its base's meta-object: nothing of its own to compare.
        return
    for i in range(meta.methodOffset(), meta.methodCount()):
        method = meta.method(i)
        if method.access() == scoped(from_qt.QMetaMethod, "Access").Private:
            continue
        kinds = scoped(from_qt.QMetaMethod, "MethodType")
        kind = {kinds.Signal: "signal", kinds.Slot: "slot"}.get(method.methodType())
        name = bytes(method.name()).decode()
        if kind and name not in vars(py_cls):
            problems.append(f"{qualname}: {kind} '{bytes(method.methodSignature()).decode()}' missing from the module")
    for i in range(meta.enumeratorOffset(), meta.enumeratorCount()):
        enum = meta.enumerator(i)
        for k in range(enum.keyCount()):
            key = enum.key(k)
            # PyQt6 scopes enumerators in their enum; PyQt5 also puts them on the class.
            value = getattr(getattr(py_cls, enum.name(), py_cls), key, getattr(py_cls, key, None))
            value = getattr(value, "value", value)
            if value is None:
                problems.append(f"{qualname}: enumerator '{enum.name()}::{key}' missing from the module")
            elif int(value) & 0xFFFFFFFF != enum.value(k) & 0xFFFFFFFF:
                problems.append(f"{qualname}: enumerator '{enum.name()}::{key}' is {int(value):#x} in the module, "
                                f"{enum.value(k) & 0xFFFFFFFF:#x} in C++")


def check_property_names(py_cls, qualname, header_props, problems):
    meta = py_cls.staticMetaObject
    declared = {meta.property(i).name() for i in range(meta.propertyOffset(), meta.propertyCount())}
    for missing in sorted(declared - header_props):
        problems.append(f"{qualname}: meta-object property '{missing}' has no Q_PROPERTY the check could read")


def check_header(module, path, sip_dir, problems):
    header = os.path.basename(path)
    if not os.path.exists(os.path.join(sip_dir, header[:-2] + ".sip")):
        problems.append(f"{header}: no {header[:-2]}.sip")
    with open(path, encoding="utf-8") as f:
        text = strip_comments(f.read())
    for m in re.finditer(r"^(class|struct|namespace)\s+(?:KESTWIDGET_EXPORT\s+)?(\w+)[^;{]*\{", text, flags=re.M):
        kind, name = m.groups()
        body = text[m.end():matching_brace(text, m.end() - 1)]
        if kind == "namespace":
            # A namespace of forward declarations only (Ui) has nothing to bind.
            if "(" in body:
                check_namespace(module, name, body, problems)
            continue
        check_class(module, name, body, name, problems)
        py_cls = getattr(module, name, None)
        if py_cls is not None and hasattr(py_cls, "staticMetaObject") \
                and py_cls.staticMetaObject.className() == name:
            props = set(re.findall(r"Q_PROPERTY\(\s*[\w:<>]+\s+(\w+)\s+READ", body))
            check_property_names(py_cls, name, props, problems)


def check_namespace(module, name, body, problems):
    scope = getattr(module, name, None)
    if scope is None:
        problems.append(f"{name}: namespace missing from the module")
        return
    for m in re.finditer(r"(\w+)\s*\(([^)]*)\)\s*;", body):
        function, args = m.groups()
        if any(view in args for view in STRING_VIEWS):
            continue
        if not hasattr(scope, function):
            problems.append(f"{name}: function '{function}' missing from the module")


def main(argv):
    flavour, include_dir, sip_dir = argv[1:4]
    module = importlib.import_module(f"{flavour}.KestWidget")
    problems = []
    for header in sorted(os.listdir(include_dir)):
        if header.endswith(".h"):
            check_header(module, os.path.join(include_dir, header), sip_dir, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} gap(s) between the headers and {flavour}.KestWidget; update the .sip files in {sip_dir}")
        return 1
    print(f"{flavour}.KestWidget matches every public header")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
