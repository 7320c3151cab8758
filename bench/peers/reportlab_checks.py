"""The check pages of a check run rendered by ReportLab, as the print library renders them.

Usage: python3 reportlab_checks.py SETUP.json PAGES

SETUP names the form file, the form, the TrueType file of each of its fonts, the E-13B glyph
rectangles and the output PDF; PAGES holds the page images, one a line (Latin-1 bytes). Every
page is drawn like ours: the form's static print, each text field line with its trailing
blanks dropped, the MICR line as filled rectangles plus an invisible copy of it as text, the
page stream compressed. Prints "seconds: S", the time from the first font to the saved file.
"""
import json
import sys
import time

from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

POINTS_PER_MIL = 72.0 / 1000.0


def mils(inches):
    return round(inches * 1000)


def load_form(setup):
    with open(setup["form_file"], encoding="utf-8") as f:
        forms = json.load(f)
    form = forms["forms"][setup["form"]]
    defaults = form.get("defaults", {})
    fields = []
    for field in form["fields"]:
        lines = field.get("lines", 1)
        fields.append({
            "offset": field["offset"],
            "length": field["width"] // lines,
            "lines": lines,
            "spacing": mils(field.get("line_spacing", 0)),
            "x": mils(field["x"]),
            "y": mils(field["y"]),
            "font": field.get("font", defaults.get("font")),
            "size": field.get("size", defaults.get("size")),
        })
    return form, fields


def printable(text):
    text = text.rstrip(" \0")
    return "".join(" " if ord(c) < 0x20 else c for c in text)


def render(setup, images):
    form, fields = load_form(setup)
    page_width = form["page"]["width"] * 72
    page_height = form["page"]["height"] * 72
    micr = form.get("micr")
    glyphs = setup["glyphs"]
    grid, columns, pitch = setup["grid"], setup["columns"], setup["pitch"]
    margin = (pitch - columns * grid) // 2

    def x(m):
        return m * POINTS_PER_MIL

    def y(m):
        return page_height - m * POINTS_PER_MIL

    start = time.perf_counter()
    for name, path in setup["fonts"].items():
        pdfmetrics.registerFont(TTFont(name, path))
    pdf = canvas.Canvas(setup["output"], pagesize=(page_width, page_height), pageCompression=1)
    for image in images:
        for rule in form.get("lines", []):
            pdf.setLineWidth(rule["weight"])
            pdf.line(x(mils(rule["from"][0])), y(mils(rule["from"][1])),
                     x(mils(rule["to"][0])), y(mils(rule["to"][1])))
        for box in form.get("boxes", []):
            pdf.setLineWidth(box["weight"])
            pdf.rect(x(mils(box["x"])), y(mils(box["y"]) + mils(box["height"])),
                     x(mils(box["width"])), x(mils(box["height"])), stroke=1, fill=0)
        for caption in form.get("captions", []):
            pdf.setFont(caption["font"], caption["size"])
            pdf.drawString(x(mils(caption["x"])), y(mils(caption["y"])), caption["text"])
        for field in fields:
            for line in range(field["lines"]):
                begin = field["offset"] + line * field["length"]
                text = printable(image[begin:begin + field["length"]])
                if text:
                    pdf.setFont(field["font"], field["size"])
                    pdf.drawString(x(field["x"]), y(field["y"] + line * field["spacing"]), text)
        if micr:
            text = image[micr["offset"]:micr["offset"] + micr["width"]]
            at_x, at_y = mils(micr["x"]), mils(micr["y"])
            path = pdf.beginPath()
            for i, c in enumerate(text):
                left = at_x + i * pitch + margin
                for gx, gy, gw, gh in glyphs.get(c, []):
                    path.rect(x(left + gx * grid), y(at_y - gy * grid),
                              x(gw * grid), x(gh * grid))
            pdf.drawPath(path, stroke=0, fill=1)
            shown = printable(text)
            if shown:
                size = setup["micr_text_size"]
                own = pdfmetrics.stringWidth("0", micr["font"], size)
                hidden = pdf.beginText(x(at_x), y(at_y))
                hidden.setFont(micr["font"], size)
                hidden.setTextRenderMode(3)
                hidden.setCharSpace(x(pitch) - own)
                hidden.textOut(shown)
                pdf.drawText(hidden)
        pdf.showPage()
    pdf.save()
    return time.perf_counter() - start


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        setup = json.load(f)
    with open(sys.argv[2], "rb") as f:
        images = [line.decode("latin-1") for line in f.read().split(b"\n") if line]
    print("seconds: %.3f" % render(setup, images))


if __name__ == "__main__":
    main()
