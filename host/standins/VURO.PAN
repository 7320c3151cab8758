{
  "panel_file": "VURO",
  "panels": []
}
