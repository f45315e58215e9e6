<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AdAPI::AdResponseParser</name>
    <message>
        <source>Elements nested too deeply</source>
        <translation>Elemente zu tief verschachtelt</translation>
    </message>
</context>
<context>
    <name>AdAPI::AdWidget</name>
    <message>
        <source>Advertisement</source>
        <translation>Werbung</translation>
    </message>
</context>
<context>
    <name>AdAPI::HttpComunicator</name>
    <message>
        <source>Unsupported link</source>
        <translation>Nicht unterstützter Link</translation>
    </message>
    <message>
        <source>Server response too large</source>
        <translation>Serverantwort zu groß</translation>
    </message>
    <message>
        <source>Bad server response</source>
        <translation>Ungültige Serverantwort</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Zu viele Weiterleitungen</translation>
    </message>
    <message>
        <source>No content in server response.</source>
        <translation>Die Serverantwort hat keinen Inhalt.</translation>
    </message>
    <message>
        <source>Image too large</source>
        <translation>Bild zu groß</translation>
    </message>
    <message>
        <source>No ads received</source>
        <translation>Keine Werbung erhalten</translation>
    </message>
    <message>
        <source>Request timed out</source>
        <translation>Zeitüberschreitung der Anfrage</translation>
    </message>
    <message>
        <source>Redirect from https to http refused</source>
        <translation>Weiterleitung von https zu http abgelehnt</translation>
    </message>
    <message>
        <source>Image over http refused for an https ad</source>
        <translation>Bild über http für eine https-Werbung abgelehnt</translation>
    </message>
    <message>
        <source>Unsupported content encoding %1</source>
        <translation>Nicht unterstützte Inhaltskodierung %1</translation>
    </message>
    <message>
        <source>Server response incomplete</source>
        <translation>Serverantwort unvollständig</translation>
    </message>
    <message>
        <source>Server response damaged</source>
        <translation>Serverantwort beschädigt</translation>
    </message>
    <message>
        <source>Image incomplete</source>
        <translation>Bild unvollständig</translation>
    </message>
</context>
<context>
    <name>AdAPI::LandingPage</name>
    <message>
        <source>SessionID:</source>
        <translation>Sitzungs-ID:</translation>
    </message>
</context>
<context>
    <name>LandingPage</name>
    <message>
        <source>Form</source>
        <translation>Zielseite</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Landing page</source>
        <translation>Zielseite</translation>
    </message>
</context>
</TS>
