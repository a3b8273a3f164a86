#!/usr/bin/python3
"""Makes the program's icon as a maskable icon, which a launcher cuts to its own shape (a circle,
a rounded square): the icon's picture shrunk into the circle that every such shape keeps (its
radius 40 % of the icon's width), on a background that fills the whole square in the colour of
the icon's own tile, its first shape.

make_maskable_icon.py ICON MASKABLE_ICON"""

import math
import sys
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
SAFE_RADIUS = 0.4
# How far the picture reaches from the icon's centre, as a share of the icon's width: the corners
# of the white square (16 to 112 of 128, its border 3 wide), the icon's widest part.
PICTURE_REACH = math.hypot(49.5, 49.5) / 128


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.splitlines()[-1])
    ET.register_namespace("", SVG)
    icon = ET.parse(sys.argv[1]).getroot()
    x, y, width, height = (float(v) for v in icon.get("viewBox").split())
    if width != height:
        sys.exit("make_maskable_icon.py: the icon is not square")
    tile = icon.find(f"{{{SVG}}}rect")
    scale = SAFE_RADIUS / PICTURE_REACH
    cx, cy = x + width / 2, y + height / 2
    maskable = ET.Element(f"{{{SVG}}}svg", {
        "width": icon.get("width"), "height": icon.get("height"), "viewBox": icon.get("viewBox")})
    ET.SubElement(maskable, f"{{{SVG}}}rect", {
        "x": f"{x:g}", "y": f"{y:g}", "width": f"{width:g}", "height": f"{height:g}",
        "fill": tile.get("fill")})
    picture = ET.SubElement(maskable, f"{{{SVG}}}g", {
        "transform": f"translate({cx:g} {cy:g}) scale({scale:.4f}) translate({-cx:g} {-cy:g})"})
    picture.extend(list(icon))
    ET.ElementTree(maskable).write(sys.argv[2], encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main()
