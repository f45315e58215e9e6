<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>AdAPI::AdResponseParser</name>
    <message>
        <source>Elements nested too deeply</source>
        <translation>Elementos aninhados demais</translation>
    </message>
</context>
<context>
    <name>AdAPI::AdWidget</name>
    <message>
        <source>Advertisement</source>
        <translation>Anúncio</translation>
    </message>
</context>
<context>
    <name>AdAPI::HttpComunicator</name>
    <message>
        <source>Unsupported link</source>
        <translation>Link não suportado</translation>
    </message>
    <message>
        <source>Server response too large</source>
        <translation>Resposta do servidor grande demais</translation>
    </message>
    <message>
        <source>Bad server response</source>
        <translation>Resposta inválida do servidor</translation>
    </message>
    <message>
        <source>Too many redirects</source>
        <translation>Redirecionamentos demais</translation>
    </message>
    <message>
        <source>No content in server response.</source>
        <translation>A resposta do servidor veio vazia.</translation>
    </message>
    <message>
        <source>Image too large</source>
        <translation>Imagem grande demais</translation>
    </message>
    <message>
        <source>No ads received</source>
        <translation>Nenhum anúncio recebido</translation>
    </message>
    <message>
        <source>Request timed out</source>
        <translation>A solicitação expirou</translation>
    </message>
</context>
<context>
    <name>AdAPI::LandingPage</name>
    <message>
        <source>SessionID:</source>
        <translation>ID da sessão:</translation>
    </message>
</context>
<context>
    <name>LandingPage</name>
    <message>
        <source>Form</source>
        <translation>Página de destino</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Landing page</source>
        <translation>Página de destino</translation>
    </message>
</context>
</TS>
