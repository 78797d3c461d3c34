<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>TStringGrid</name>
    <message>
        <source>column %1 of %2</source>
        <comment>a cell&apos;s place in its row</comment>
        <translation>столбец %1 из %2</translation>
    </message>
    <message>
        <source>empty</source>
        <comment>a cell without text</comment>
        <translation>пусто</translation>
    </message>
    <message>
        <source>Column %1 of %2, row %3 of %4: %5</source>
        <comment>the focused cell&apos;s place and text</comment>
        <translation>Столбец %1 из %2, строка %3 из %4: %5</translation>
    </message>
</context>
</TS>
