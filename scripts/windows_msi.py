"""Writes the Windows installer's description for wixl: every file of the program's folder under
Program Files, a Start menu entry, the icon shown in the installed programs' list.
Usage: windows_msi.py FOLDER VERSION ICON > extremes.wxs, in the folder wixl runs in: it finds
files by paths relative to it."""
import os
import sys
import uuid
from xml.sax.saxutils import quoteattr

folder, version, icon = sys.argv[1:4]
# The product's identity across versions; each component's follows from its file's place.
UPGRADE_CODE = "6f3b1c2e-5d4a-4e8b-9a7c-2b1e0d9f8a31"
NAMESPACE = uuid.UUID(UPGRADE_CODE)
components = []


def ident(kind, path):
    return kind + "_" + uuid.uuid5(NAMESPACE, path).hex


def directory(path, indent):
    lines = []
    for name in sorted(os.listdir(path)):
        full = os.path.join(path, name)
        rel = os.path.relpath(full, folder).replace(os.sep, "\\")
        if os.path.isdir(full):
            lines.append('%s<Directory Id="%s" Name=%s>' % (indent, ident("d", rel), quoteattr(name)))
            lines += directory(full, indent + "  ")
            lines.append("%s</Directory>" % indent)
        else:
            cid = ident("c", rel)
            components.append(cid)
            lines.append('%s<Component Id="%s" Guid="%s" Win64="yes">' % (indent, cid, uuid.uuid5(NAMESPACE, rel)))
            lines.append('%s  <File Id="%s" Name=%s Source=%s KeyPath="yes"/>'
                         % (indent, ident("f", rel), quoteattr(name), quoteattr(os.path.relpath(full))))
            lines.append("%s</Component>" % indent)
    return lines


files = directory(folder, " " * 10)
print('''<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="Extremes" Language="1033" Version="%(version)s"
           Manufacturer="The extremes developers" UpgradeCode="%(upgrade)s">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine" Platform="x64"
             Description="Exchange the largest and the smallest element of a row of integers"/>
    <Media Id="1" Cabinet="extremes.cab" EmbedCab="yes"/>
    <Icon Id="extremes.ico" SourceFile=%(icon)s/>
    <Property Id="ARPPRODUCTICON" Value="extremes.ico"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="extremes">
%(files)s
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Component Id="StartMenuEntry" Guid="%(menu)s" Win64="yes">
          <Shortcut Id="StartMenuShortcut" Name="Extremes" Description="Exchange the largest and the smallest element"
                    Target="[INSTALLDIR]extremes.exe" WorkingDirectory="INSTALLDIR"/>
          <RegistryValue Root="HKLM" Key="Software\\extremes" Name="StartMenuEntry" Type="integer" Value="1"
                         KeyPath="yes"/>
        </Component>
      </Directory>
    </Directory>
    <Feature Id="Program" Level="1">
%(refs)s
      <ComponentRef Id="StartMenuEntry"/>
    </Feature>
  </Product>
</Wix>''' % {
    "version": version,
    "upgrade": UPGRADE_CODE,
    "icon": quoteattr(os.path.relpath(icon)),
    "files": "\n".join(files),
    "menu": uuid.uuid5(NAMESPACE, "start menu entry"),
    "refs": "\n".join('      <ComponentRef Id="%s"/>' % c for c in components),
})
