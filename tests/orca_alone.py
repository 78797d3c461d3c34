"""Runs Orca, the screen reader (Debian's /usr/bin/orca), with the arguments given, beside every
other Orca of the same user. Left to itself, Orca finds the others by their process name,
"orca": it refuses to start while one runs, and with --replace it kills them all, whatever
session they serve. Here it looks for none, and keeps the process name it has, so that no other
Orca finds it either.
With --named-orca first, it takes the name "orca" as the user's own Orca does, and stands for it:
an Orca that looks for others finds this one."""
import importlib.machinery
import importlib.util
import sys

named = sys.argv[1:2] == ["--named-orca"]
if named:
    del sys.argv[1]
loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader("orca_launcher", loader))
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
if not named:
    def keep_process_name(name):
        # The toolkit, and so the accessibility bus, still call the application by the name.
        sys.argv[0] = name
        return True
    launcher.setProcessName = keep_process_name
sys.exit(launcher.main())
