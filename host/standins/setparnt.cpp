// Stand-in for the host utility UTILOBJ\SETPARNT.EXE, which attaches a new window to the
// host's main window. There is no host window here: it does nothing.
int main() {
    return 0;
}
