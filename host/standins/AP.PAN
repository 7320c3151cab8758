{
  "panel_file": "AP",
  "panels": []
}
