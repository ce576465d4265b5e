<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" sourcelanguage="en">
<context>
    <name>AppInfo</name>
    <message>
        <source>Trawlex e-mail address scanner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BatchScan</name>
    <message>
        <source>(standard input)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: too long to scan for addresses: it has %L2 characters; texts of up to %L3 characters can be scanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write the results: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: %1 [--new-instance] [FILE...]
       %1 --scan [--count] [--lf] FILE...
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trawlex edits rich-text documents and lists the e-mail addresses they contain.
It opens each FILE in a document window of its own; when Trawlex already runs
on this display, that one opens them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the files in a new Trawlex even when one already runs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the e-mail addresses that File &gt; Scan For Addresses lists for each FILE (- for standard input), one per line, without a window; with several files each line starts with the file&apos;s name and a colon. Exit status: 0 when an address was listed, 1 when none was, 2 when a file could not be read or is too long to scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --scan: print the number of &quot;@&quot; signs in each file instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --scan: end lines with LF instead of CR LF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file to open or to scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--scan needs at least one FILE (- for standard input).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--count and --lf go with --scan.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommonDialog</name>
    <message>
        <source>The dialog was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentClosing</name>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do&amp;n&apos;t Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>No file name was given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The path is a folder, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <source>Formatted Text (RTF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unformatted Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Special</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste the clipboard as:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Could not use &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough memory to finish the command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command could not be finished: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Text Files (*.txt)|*.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf|All Files (*)|*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryOffer</name>
    <message>
        <source>(untitled)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not end normally, and kept the unsaved changes of:

%2

Restore them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Not Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not restore %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RichTextBox</name>
    <message>
        <source>%1 twips is not a size the control can take.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no printer to print to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer reported an error.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanForAddresses</name>
    <message>
        <source>Scan failed - document too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This document is too long to scan for addresses.

It has %L1 characters; documents of up to %L2 characters can be scanned.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please open a text file before scanning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for possible e-mail addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished checking for possible e-mail addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compiling list of e-mail addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There were no e-mail addresses found in the document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished - %1 addresses found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The settings could not be saved: the file &quot;%1&quot; cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Twips</name>
    <message>
        <source>%1 twips is beyond what a screen can show.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About Trawlex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>App Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The registry value &quot;%1&quot; does not end within %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmDocument</name>
    <message>
        <source>Document</source>
        <comment>the caption of an untitled window, followed by its number</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan For Addresses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status &amp;Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile &amp;Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile &amp;Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan Document for e-mail address(es)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No more document windows can be opened: all %L1 window numbers have been used.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
