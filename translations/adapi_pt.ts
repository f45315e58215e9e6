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
    <message>
        <source>Redirect from https to http refused</source>
        <translation>Redirecionamento de https para http recusado</translation>
    </message>
    <message>
        <source>Image over http refused for an https ad</source>
        <translation>Imagem por http recusada para um anúncio https</translation>
    </message>
    <message>
        <source>Unsupported content encoding %1</source>
        <translation>Codificação de conteúdo não suportada %1</translation>
    </message>
    <message>
        <source>Server response incomplete</source>
        <translation>Resposta do servidor incompleta</translation>
    </message>
    <message>
        <source>Server response damaged</source>
        <translation>Resposta do servidor danificada</translation>
    </message>
    <message>
        <source>Image incomplete</source>
        <translation>Imagem incompleta</translation>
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
