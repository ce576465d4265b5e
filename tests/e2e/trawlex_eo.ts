<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo" sourcelanguage="en">
<context>
    <name>BatchScan</name>
    <message>
        <source>(standard input)</source>
        <translation>(norma enigo)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.
</source>
        <translation>Provu &apos;%1 --help&apos; por pliaj informoj.
</translation>
    </message>
    <message>
        <source>Usage: %1 [--new-instance] [FILE...]
       %1 --scan [--count] [--lf] FILE...
</source>
        <translation>Uzo: %1 [--new-instance] [DOSIERO...]
     %1 --scan [--count] [--lf] DOSIERO...
</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About Trawlex</source>
        <translation>Pri Trawlex</translation>
    </message>
</context>
</TS>
