"""A program read and driven through AT-SPI (pyatspi) as a screen reader does: its nodes found by
role and name, their states, their actions. pyatspi reaches the bus named in the environment
when it is first imported, so this module is imported once the session's bus is in os.environ
(desktop_session.reach_from_here)."""

import pyatspi

from desktop_session import Failure, wait_for


def check(condition, message):
    if not condition:
        raise Failure(message)


def application(session, process, name):
    """The program `name` started as `process` once it is on the accessibility bus (not an
    earlier one of the same name that the registry has not yet forgotten)."""
    desktop = pyatspi.Registry.getDesktop(0)

    def found():
        session.check_running(process, "program")
        return next((a for a in desktop if a is not None and a.name == name and
                     a.get_process_id() == process.pid), None)
    return wait_for(f"{name} on the accessibility bus", found, 60)


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def find(node, role, name=None, depth=0, deepest=6):
    """Every node under `node`, itself included, of `role` (and `name`), at most `deepest`
    levels down."""
    found = []
    if node.getRoleName() == role and (name is None or node.name == name):
        found.append(node)
    if depth < deepest:
        for child in node:
            if child is not None:
                found += find(child, role, name, depth + 1, deepest)
    return found


def one(node, role, name, deepest=6, seconds=20):
    """The one node of `role` and `name` under `node`, waiting for it to come."""
    found = wait_for(f"the {role} '{name}'", lambda: find(node, role, name, deepest=deepest),
                     seconds)
    check(len(found) == 1, f"{len(found)} {role}s named '{name}'")
    return found[0]


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(names, f"'{node.name}' has no action")
    action.doAction(0)


def labelled(node, caption, deepest=12):
    """The control the label `caption` names. Qt on Linux gives a combo box its current text as
    its name; a screen reader names it by its label, through this relation."""
    label = one(node, "label", caption, deepest)
    targets = [r.getTarget(0) for r in label.getRelationSet()
               if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
    check(len(targets) == 1, f"'{caption}' labels {len(targets)} controls")
    return targets[0]

