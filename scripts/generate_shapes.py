#!/usr/bin/env python3
"""Writes the plate shape catalogue, assets/Skins/Skin_1/<Name>.json, one file per shape.

Outlines are in world units about the pivot (the texture centre), counter-clockwise; holes are
clockwise. Run it again after changing a shape and commit the JSON it writes: the game reads only
the JSON.
"""
import json
import math
import os

PPU = 100
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Skins", "Skin_1")


def rect(w, h):
    """Outline of a w x h unit rectangle centred on the origin."""
    x, y = w / 2, h / 2
    return [(-x, -y), (x, -y), (x, y), (-x, y)]


def arc(cx, cy, r, start_deg, end_deg, count):
    """count points from start to end angle, both included."""
    step = (end_deg - start_deg) / (count - 1)
    return [(cx + r * math.cos(math.radians(start_deg + i * step)),
             cy + r * math.sin(math.radians(start_deg + i * step))) for i in range(count)]


def rounded_rect(w, h, r, per_corner=8):
    x, y = w / 2 - r, h / 2 - r
    return (arc(x, -y, r, -90, 0, per_corner) + arc(x, y, r, 0, 90, per_corner) +
            arc(-x, y, r, 90, 180, per_corner) + arc(-x, -y, r, 180, 270, per_corner))


def regular(count, radius, start_deg=0.0):
    return [(radius * math.cos(math.radians(start_deg + 360 * i / count)),
             radius * math.sin(math.radians(start_deg + 360 * i / count))) for i in range(count)]


def star(points, outer, inner):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 + 180 * i / points)
        out.append((r * math.cos(a), r * math.sin(a)))
    return out


def cells(outline, w, h):
    """An outline drawn on a grid of unit cells from the texture's bottom left, moved about the centre."""
    return [(x - w / 2, y - h / 2) for x, y in outline]


def shape(name, width_px, height_px, border, paths):
    return {
        "name": name,
        "textureWidth": width_px,
        "textureHeight": height_px,
        "pixelsPerUnit": PPU,
        "pivot": [0.5, 0.5],
        "border": border,
        "physicsShape": paths,
    }


def catalogue():
    shapes = []
    # Straight planks: a narrow border band, so the bevel keeps its width when a plank is drawn longer.
    for w, h in [(1, 1), (2, 1), (3, 1), (4, 1), (3, 2)]:
        shapes.append(shape(f"Rect_{w}x{h}", w * PPU, h * PPU, [20, 20, 20, 20], [rect(w, h)]))
    # The default plate: the corner arcs (radius 25 px) lie inside the 30 px border and keep their size.
    shapes.append(shape("MetalGray", 100, 100, [30, 30, 30, 30], [rounded_rect(1, 1, 0.25)]))
    # Round and regular plates have no border: drawn at another size they scale as a whole.
    shapes.append(shape("Circle", 100, 100, [0, 0, 0, 0], [regular(48, 0.5)]))
    shapes.append(shape("Triangle", 100, 87, [0, 0, 0, 0],
                        [[(-0.5, -0.433), (0.5, -0.433), (0.0, 0.433)]]))
    shapes.append(shape("Hexagon", 100, 87, [0, 0, 0, 0], [regular(6, 0.5)]))
    shapes.append(shape("L_Shape", 200, 300, [20, 20, 20, 20],
                        [cells([(0, 0), (2, 0), (2, 1), (1, 1), (1, 3), (0, 3)], 2, 3)]))
    shapes.append(shape("T_Shape", 300, 200, [20, 20, 20, 20],
                        [cells([(1, 0), (2, 0), (2, 1), (3, 1), (3, 2), (0, 2), (0, 1), (1, 1)], 3, 2)]))
    shapes.append(shape("Cross", 300, 300, [20, 20, 20, 20],
                        [cells([(1, 0), (2, 0), (2, 1), (3, 1), (3, 2), (2, 2), (2, 3), (1, 3),
                                (1, 2), (0, 2), (0, 1), (1, 1)], 3, 3)]))
    # A rounded square with a round cut-out running clockwise. The corners fill the 25 px border and the
    # hole lies wholly in the middle band, so a wider drawing stretches the hole into an ellipse.
    shapes.append(shape("Ring", 100, 100, [25, 25, 25, 25],
                        [rounded_rect(1, 1, 0.25), list(reversed(regular(32, 0.2)))]))
    # Names with Shape_8 scale uniformly per axis instead of slicing.
    shapes.append(shape("Shape_8_Star", 100, 100, [0, 0, 0, 0], [star(8, 0.5, 0.3)]))
    return shapes


def number(v):
    v = round(v, 4)
    if v == 0:
        v = 0.0
    text = f"{v:.4f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def dump(s):
    """JSON with one point pair per entry and a few pairs to a line, so that diffs stay readable."""
    lines = ["{"]
    for key in ["name", "textureWidth", "textureHeight", "pixelsPerUnit", "pivot", "border"]:
        lines.append(f"  {json.dumps(key)}: {json.dumps(s[key])},")
    lines.append('  "physicsShape": [')
    for pi, path in enumerate(s["physicsShape"]):
        points = [f"[{number(x)}, {number(y)}]" for x, y in path]
        rows = [", ".join(points[i:i + 6]) for i in range(0, len(points), 6)]
        body = ",\n      ".join(rows)
        comma = "," if pi + 1 < len(s["physicsShape"]) else ""
        lines.append(f"    [\n      {body}\n    ]{comma}")
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for s in catalogue():
        text = dump(s)
        json.loads(text)
        with open(os.path.join(OUT_DIR, s["name"] + ".json"), "w", encoding="utf-8") as f:
            f.write(text)
        print(s["name"])


if __name__ == "__main__":
    main()
