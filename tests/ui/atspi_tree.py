# SPDX-License-Identifier: MIT
"""What the AT-SPI checks share: a walk of the accessibility tree."""


def find(node, test, depth=0):
    """The first node under `node` (itself included) that passes `test`, within
    a depth and a count of children a broken tree cannot make endless."""
    if node is None or depth > 12:
        return None
    if test(node):
        return node
    for i in range(min(node.get_child_count(), 200)):
        found = find(node.get_child_at_index(i), test, depth + 1)
        if found is not None:
            return found
    return None
