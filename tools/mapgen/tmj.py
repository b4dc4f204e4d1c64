"""Writes a map as Tiled 1.8 JSON (.tmj) with an embedded tileset and plain-array layer data."""
import json

from grid import SIZE

TILE = 16
KINDS = ("brick", "rock", "water", "forest", "frame")  # gid 1..5


def tileset():
    return {
        "columns": len(KINDS),
        "firstgid": 1,
        "image": "../sprites/tiles_preview.png",
        "imageheight": TILE,
        "imagewidth": TILE * len(KINDS),
        "margin": 0,
        "name": "tiles",
        "spacing": 0,
        "tilecount": len(KINDS),
        "tileheight": TILE,
        "tiles": [{"id": i, "type": kind, "properties": [{"name": "kind", "type": "string", "value": kind}]}
                  for i, kind in enumerate(KINDS)],
        "tilewidth": TILE,
    }


def point(oid, name, kind, px, py):
    return {"height": 0, "id": oid, "name": name, "point": True, "rotation": 0, "type": kind,
            "visible": True, "width": 0, "x": px, "y": py}


def cell_point(oid, name, kind, cell):
    c, r = cell
    return point(oid, name, kind, c * TILE + TILE // 2, r * TILE + TILE // 2)


def document(grid, objects, properties):
    """objects: list of (name, type, (px, py)) in Tiled pixels."""
    objs = [point(i + 1, name, kind, px, py) for i, (name, kind, (px, py)) in enumerate(objects)]
    return {
        "compressionlevel": -1,
        "height": SIZE,
        "infinite": False,
        "layers": [
            {"data": "@DATA@", "height": SIZE, "id": 1, "name": "tiles", "opacity": 1,
             "type": "tilelayer", "visible": True, "width": SIZE, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 2, "name": "objects", "objects": objs, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "nextlayerid": 3,
        "nextobjectid": len(objs) + 1,
        "orientation": "orthogonal",
        "properties": [{"name": k, "type": t, "value": v} for k, t, v in properties],
        "renderorder": "right-down",
        "tiledversion": "1.8.2",
        "tileheight": TILE,
        "tilesets": [tileset()],
        "tilewidth": TILE,
        "type": "map",
        "version": "1.8",
        "width": SIZE,
    }


def dumps(grid, objects, properties):
    text = json.dumps(document(grid, objects, properties), indent=1)
    rows = [",".join(str(k) for k in row) for row in grid.cells]
    data = "[\n" + ",\n".join(rows) + "]"
    return text.replace('"@DATA@"', data) + "\n"
