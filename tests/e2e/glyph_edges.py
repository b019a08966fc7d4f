# SPDX-License-Identifier: MIT
"""Whether text was rasterised at the size it is shown, or drawn small and
blown up as a bitmap. Rasterised text meets its background in an edge of a
pixel or so. A bitmap blown up smoothly has edges as wide as the factor; one
blown up by repeating pixels has sharp edges, but every pixel comes in pairs,
so that neighbours in one of the two alternations are always alike.
"""


def edge_widths(pixels, left, top, width, height, paper, ink):
    """Along each row, the number of blended pixels between paper and ink
    wherever the one gives way to the other: 0 where they meet directly."""
    widths = []
    for y in range(top, top + height):
        last_pure, blended = None, 0
        for x in range(left, left + width):
            colour = pixels(x, y)
            if colour == paper or colour == ink:
                if last_pure is not None and last_pure != colour:
                    widths.append(blended)
                last_pure, blended = colour, 0
            else:
                blended += 1
    return widths


def neighbours_that_differ(pixels, left, top, width, height):
    """How often a pixel differs from its right-hand neighbour, counted apart
    for pixels in even and in odd columns; and the same for rows and the
    neighbour below. Pixels repeated in pairs leave one of each pair at 0."""
    columns, rows = [0, 0], [0, 0]
    for y in range(top, top + height - 1):
        for x in range(left, left + width - 1):
            here = pixels(x, y)
            if here != pixels(x + 1, y):
                columns[x % 2] += 1
            if here != pixels(x, y + 1):
                rows[y % 2] += 1
    return columns, rows


def ink_bounds(pixels, left, top, width, height, ink):
    """The smallest box holding every pixel of the ink: left, top, right,
    bottom, from the box's top left corner; None without ink."""
    inked = [(x, y) for y in range(top, top + height) for x in range(left, left + width) if pixels(x, y) == ink]
    if not inked:
        return None
    xs, ys = [x for x, _ in inked], [y for _, y in inked]
    return (min(xs) - left, min(ys) - top, max(xs) + 1 - left, max(ys) + 1 - top)


def assert_rasterised_at_size(pixels, left, top, width, height, paper, ink):
    """Fails unless the text in the box meets its paper in edges mostly no
    more than 2 pixels wide, as text rasterised at its size does, and its
    pixels do not come in pairs."""
    widths = sorted(edge_widths(pixels, left, top, width, height, paper, ink))
    if len(widths) < 1000:
        raise AssertionError(f"too little text to judge: {len(widths)} edges")
    sharp = sum(1 for w in widths if w <= 2) / len(widths)
    median = widths[len(widths) // 2]
    if sharp < 0.8 or median > 1:
        raise AssertionError(f"blurred text: {sharp:.0%} of edges at most 2 px wide, the median {median} px")
    for axis, counts in zip(("across", "down"), neighbours_that_differ(pixels, left, top, width, height)):
        if min(counts) < max(counts) / 2:
            raise AssertionError(f"text pixels repeated in pairs {axis}: {counts} neighbours differ")
