{
  "panel_file": "AP",
  "panels": [
    {"name": "ADDACT", "height": 300, "width": 480, "title": "Add a G/L account",
     "controls": [
       {"id": "gl_account_caption", "kind": "label", "text": "Account &number", "x": 10, "y": 12, "w": 140, "h": 24},
       {"id": "gl_account", "kind": "edit", "mono": true, "field": 3, "data": [0, 5], "state": 1, "x": 160, "y": 12, "w": 70, "h": 24},
       {"id": "separator", "kind": "display", "data": [5, 1], "state": 2, "x": 232, "y": 12, "w": 16, "h": 24},
       {"id": "sub_account", "kind": "edit", "mono": true, "field": 14, "data": [6, 3], "state": 3, "x": 250, "y": 12, "w": 50, "h": 24},
       {"id": "account_description_caption", "kind": "label", "text": "&Description", "x": 10, "y": 44, "w": 140, "h": 24},
       {"id": "account_description", "kind": "edit", "field": 4, "data": [9, 30], "state": 4, "x": 160, "y": 44, "w": 310, "h": 24},
       {"id": "account_type_caption", "kind": "label", "text": "Account &type", "x": 10, "y": 84, "w": 140, "h": 24},
       {"id": "account_type", "kind": "edit", "field": 10, "data": [39, 10], "state": 5, "choices": ["Asset", "Liability", "Income", "Expense", "Equity"], "x": 160, "y": 84, "w": 200, "h": 24},
       {"id": "statement_type_caption", "kind": "label", "text": "&Statement", "x": 10, "y": 116, "w": 140, "h": 24},
       {"id": "statement_type", "kind": "edit", "field": 11, "data": [49, 18], "state": 6, "choices": ["Balance sheet", "Profit and loss"], "x": 160, "y": 116, "w": 200, "h": 24},
       {"id": "normal_balance_caption", "kind": "label", "text": "Normal &balance", "x": 10, "y": 148, "w": 140, "h": 24},
       {"id": "normal_balance", "kind": "edit", "field": 12, "data": [67, 20], "state": 7, "choices": ["Enclose when credit", "Enclose when debit"], "x": 160, "y": 148, "w": 200, "h": 24},
       {"id": "fund_caption", "kind": "label", "text": "&Fund", "x": 10, "y": 180, "w": 140, "h": 24},
       {"id": "fund", "kind": "edit", "field": 13, "data": [87, 10], "state": 8, "choices": ["Operating", "Reserves", "Other"], "x": 160, "y": 180, "w": 200, "h": 24},
       {"id": "save", "kind": "button", "key": 352, "text": "&Save", "state": 10, "x": 260, "y": 262, "w": 100, "h": 28},
       {"id": "leave", "kind": "button", "key": 351, "text": "&Close", "state": 9, "x": 370, "y": 262, "w": 100, "h": 28}
     ]},
    {"name": "OCXBW1", "height": 360, "width": 480, "title": "G/L accounts",
     "controls": [
       {"id": "account_browser", "kind": "embedded", "class": "account_browser", "field": 1, "x": 10, "y": 10, "w": 460, "h": 340}
     ]},
    {"name": "MCRSGN", "height": 430, "width": 600, "title": "MICR and signature set-up",
     "controls": [
       {"id": "bank_caption", "kind": "label", "text": "Bank", "x": 10, "y": 12, "w": 150, "h": 24},
       {"id": "bank_code", "kind": "display", "mono": true, "field": 1, "data": [0, 2], "state": 1, "x": 170, "y": 12, "w": 40, "h": 24},
       {"id": "bank_name", "kind": "display", "field": 2, "data": [2, 30], "state": 2, "x": 216, "y": 12, "w": 310, "h": 24},
       {"id": "bank_line_1_caption", "kind": "label", "text": "Bank line &1", "x": 10, "y": 44, "w": 150, "h": 24},
       {"id": "bank_line_1", "kind": "edit", "field": 3, "data": [32, 30], "state": 3, "x": 170, "y": 44, "w": 310, "h": 24},
       {"id": "routing_fraction_caption", "kind": "label", "text": "Routing &fraction", "x": 10, "y": 76, "w": 150, "h": 24},
       {"id": "routing_fraction_1", "kind": "edit", "mono": true, "field": 4, "data": [62, 2], "state": 4, "x": 170, "y": 76, "w": 40, "h": 24},
       {"id": "routing_dash", "kind": "label", "text": "-", "x": 212, "y": 76, "w": 12, "h": 24},
       {"id": "routing_fraction_2", "kind": "edit", "mono": true, "field": 5, "data": [64, 4], "state": 5, "x": 226, "y": 76, "w": 62, "h": 24},
       {"id": "routing_slash", "kind": "label", "text": "/", "x": 290, "y": 76, "w": 12, "h": 24},
       {"id": "routing_fraction_3", "kind": "edit", "mono": true, "field": 6, "data": [68, 4], "state": 6, "x": 304, "y": 76, "w": 62, "h": 24},
       {"id": "routing_fraction_4", "kind": "edit", "mono": true, "field": 7, "data": [72, 3], "state": 7, "x": 372, "y": 76, "w": 50, "h": 24},
       {"id": "bank_line_2_caption", "kind": "label", "text": "Bank line &2", "x": 10, "y": 108, "w": 150, "h": 24},
       {"id": "bank_line_2", "kind": "edit", "field": 8, "data": [75, 30], "state": 8, "x": 170, "y": 108, "w": 310, "h": 24},
       {"id": "micr_segment_1_caption", "kind": "label", "text": "MICR &check number", "x": 10, "y": 148, "w": 150, "h": 24},
       {"id": "micr_segment_1", "kind": "edit", "mono": true, "field": 10, "data": [135, 22], "state": 10, "x": 170, "y": 148, "w": 260, "h": 24},
       {"id": "micr_routing_segment_caption", "kind": "label", "text": "MICR &routing", "x": 10, "y": 180, "w": 150, "h": 24},
       {"id": "micr_routing_segment", "kind": "edit", "mono": true, "field": 11, "data": [157, 9], "state": 11, "x": 170, "y": 180, "w": 110, "h": 24},
       {"id": "micr_segment_3_caption", "kind": "label", "text": "MICR &account", "x": 10, "y": 212, "w": 150, "h": 24},
       {"id": "micr_segment_3", "kind": "edit", "mono": true, "field": 12, "data": [166, 32], "state": 12, "x": 170, "y": 212, "w": 370, "h": 24},
       {"id": "signatures", "kind": "group", "text": "Signature images", "state": 9, "x": 10, "y": 248, "w": 580, "h": 130},
       {"id": "choose_image_1", "kind": "button", "key": 353, "text": "Image &A...", "state": 13, "x": 20, "y": 272, "w": 120, "h": 28, "in": "signatures"},
       {"id": "signature_image_1", "kind": "image", "field": 14, "folder": "MSIGNED\\", "state": 14, "in": "signatures", "x": 150, "y": 268, "w": 140, "h": 100},
       {"id": "signature_image_2", "kind": "image", "field": 15, "folder": "MSIGNED\\", "state": 15, "in": "signatures", "x": 430, "y": 268, "w": 140, "h": 100},
       {"id": "choose_image_2", "kind": "button", "key": 354, "text": "Image &B...", "state": 16, "x": 300, "y": 272, "w": 120, "h": 28, "in": "signatures"},
       {"id": "ok", "kind": "button", "key": 352, "text": "&OK", "state": 17, "x": 380, "y": 392, "w": 100, "h": 28},
       {"id": "cancel", "kind": "button", "key": 351, "text": "&Cancel", "state": 18, "x": 490, "y": 392, "w": 100, "h": 28}
     ]},
    {"name": "OCXFILE", "height": 320, "width": 440, "title": "Signature image",
     "controls": [
       {"id": "signature_file_chooser", "kind": "embedded", "class": "signature_file_chooser", "field": 1, "x": 10, "y": 10, "w": 420, "h": 300}
     ]}
  ]
}
