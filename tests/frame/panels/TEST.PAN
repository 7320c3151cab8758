{
  "panel_file": "TEST",
  "panels": [
    {"name": "TESTDLG", "height": 300, "width": 420, "row": 10, "column": 20,
     "title": "Test dialog",
     "controls": [
       {"id": "name_caption", "kind": "label", "text": "&Name", "x": 10, "y": 12, "w": 80, "h": 22},
       {"id": "name", "kind": "edit", "field": 1, "data": [0, 10], "state": 1,
        "x": 100, "y": 12, "w": 120, "h": 22},
       {"id": "flag", "kind": "check", "text": "&Flag", "field": 2, "data": [10, 1], "state": 2,
        "x": 240, "y": 12, "w": 100, "h": 22},
       {"id": "list", "kind": "grid", "field": 3, "data": [11, 24], "state": 10,
        "rows": 3, "row_width": 8, "states_per_row": 2,
        "columns": [{"title": "Code", "at": 0, "width": 2, "w": 50},
                    {"title": "Balance", "at": 2, "width": 6, "w": 100, "amount": true}],
        "x": 10, "y": 44, "w": 200, "h": 100},
       {"id": "description", "kind": "display", "field": 4, "data": [35, 10], "state": 3,
        "x": 220, "y": 44, "w": 190, "h": 22},
       {"id": "details", "kind": "group", "text": "Details", "state": 4,
        "x": 220, "y": 74, "w": 190, "h": 70},
       {"id": "detail_code", "kind": "edit", "mono": true, "field": 5, "data": [45, 5],
        "in": "details", "x": 230, "y": 96, "w": 80, "h": 22},
       {"id": "signature_image_1", "kind": "image", "field": 14, "folder": "MSIGNED\\",
        "state": 5, "x": 10, "y": 154, "w": 200, "h": 60},
       {"id": "far", "kind": "edit", "field": 6, "data": [55, 10],
        "x": 220, "y": 154, "w": 100, "h": 22},
       {"id": "ok", "kind": "button", "key": 352, "text": "OK", "state": 6,
        "x": 240, "y": 260, "w": 80, "h": 26},
       {"id": "cancel", "kind": "button", "key": 351, "text": "Cancel", "state": 7,
        "x": 330, "y": 260, "w": 80, "h": 26}
     ]},
    {"name": "OCXFILE", "height": 260, "width": 400, "title": "Signature image",
     "controls": [
       {"id": "signature_files", "kind": "embedded", "class": "signature_file_chooser",
        "field": 1, "x": 10, "y": 10, "w": 380, "h": 240}
     ]},
    {"name": "OCXBW1", "height": 300, "width": 420, "title": "G/L accounts",
     "controls": [
       {"id": "accounts", "kind": "embedded", "class": "account_browser",
        "field": 1, "x": 10, "y": 10, "w": 400, "h": 280}
     ]}
  ]
}
