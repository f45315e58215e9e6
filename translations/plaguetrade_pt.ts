<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>BuyDialog</name>
    <message>
        <source>Buy commodities</source>
        <translation>Comprar mercadorias</translation>
    </message>
    <message>
        <source>Money: </source>
        <translation>Dinheiro: </translation>
    </message>
    <message>
        <source>Capacity: %m</source>
        <translation>Capacidade: %m</translation>
    </message>
    <message>
        <source>Drug:</source>
        <translation>Produto:</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Ouro</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Prata</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platina</translation>
    </message>
    <message>
        <source>Copper</source>
        <translation>Cobre</translation>
    </message>
    <message>
        <source>Sweet Crude</source>
        <translation>Petróleo doce</translation>
    </message>
    <message>
        <source>Brent Crude</source>
        <translation>Petróleo Brent</translation>
    </message>
    <message>
        <source>Uranium</source>
        <translation>Urânio</translation>
    </message>
    <message>
        <source>Natural Gas</source>
        <translation>Gás natural</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Chocolate</translation>
    </message>
    <message>
        <source>Coffee</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Quantidade:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Comprar</translation>
    </message>
    <message>
        <source>Money: $</source>
        <translation>Dinheiro: $</translation>
    </message>
    <message>
        <source>Capacity: </source>
        <translation>Capacidade: </translation>
    </message>
    <message>
        <source>Please enter a valid value</source>
        <translation>Digite um valor válido</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Capacidade</translation>
    </message>
    <message>
        <source>Commodity</source>
        <translation>Produto</translation>
    </message>
    <message>
        <source>Quantity to buy</source>
        <translation>Quantidade a comprar</translation>
    </message>
    <message>
        <source>Buy this quantity</source>
        <translation>Comprar esta quantidade</translation>
    </message>
    <message>
        <source>Price here: %1 each</source>
        <translation>Preço aqui: %1 cada</translation>
    </message>
    <message>
        <source>Total: %1, leaving you %2</source>
        <translation>Total: %1, sobram %2</translation>
    </message>
    <message>
        <source>Most you can buy: %1 (money for %2, room for %3, %4 on offer)</source>
        <translation>Máximo: %1 (dinheiro para %2, espaço para %3, %4 à venda)</translation>
    </message>
    <message>
        <source>You cannot buy any: none is on offer here.</source>
        <translation>Você não pode comprar: não há nada à venda aqui.</translation>
    </message>
    <message>
        <source>You cannot buy any: your bags are full.</source>
        <translation>Você não pode comprar: suas bolsas estão cheias.</translation>
    </message>
    <message>
        <source>You cannot buy any: you have %1 and one costs %2.</source>
        <translation>Você não pode comprar: você tem %1 e cada um custa %2.</translation>
    </message>
</context>
<context>
    <name>CityInfo</name>
    <message>
        <source>Gold</source>
        <translation>Ouro</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Prata</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platina</translation>
    </message>
    <message>
        <source>Copper</source>
        <translation>Cobre</translation>
    </message>
    <message>
        <source>Sweet Crude</source>
        <translation>Petróleo doce</translation>
    </message>
    <message>
        <source>Brent Crude</source>
        <translation>Petróleo Brent</translation>
    </message>
    <message>
        <source>Uranium</source>
        <translation>Urânio</translation>
    </message>
    <message>
        <source>Natural gas</source>
        <translation>Gás natural</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Chocolate</translation>
    </message>
    <message>
        <source>Coffee</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>NASDAQ</source>
        <translation>NASDAQ</translation>
    </message>
    <message>
        <source>NYSE</source>
        <translation>NYSE</translation>
    </message>
    <message>
        <source>EuroNext</source>
        <translation>EuroNext</translation>
    </message>
    <message>
        <source>Tokyo SE</source>
        <translation>Tóquio</translation>
    </message>
    <message>
        <source>London SE</source>
        <translation>Londres</translation>
    </message>
</context>
<context>
    <name>GameDialogs</name>
    <message>
        <source>Close without changing anything</source>
        <translation>Fechar sem mudar nada</translation>
    </message>
    <message>
        <source>Back to the game</source>
        <translation>Voltar ao jogo</translation>
    </message>
</context>
<context>
    <name>GameReportDialog</name>
    <message>
        <source>Game Report</source>
        <translation>Relatório do jogo</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Net worth at the end of each day</source>
        <translation>Patrimônio ao fim de cada dia</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dia</translation>
    </message>
    <message>
        <source>Net worth ($)</source>
        <translation>Patrimônio ($)</translation>
    </message>
    <message>
        <source>Net worth</source>
        <translation>Patrimônio</translation>
    </message>
    <message>
        <source>Starting money</source>
        <translation>Dinheiro inicial</translation>
    </message>
    <message>
        <source>%1: you did not survive day %2.</source>
        <translation>%1: você não sobreviveu ao dia %2.</translation>
    </message>
    <message>
        <source>%1: you lasted all %2 days.</source>
        <translation>%1: você aguentou todos os %2 dias.</translation>
    </message>
    <message>
        <source>Best single sale: none, nothing was sold</source>
        <translation>Melhor venda: nenhuma, nada foi vendido</translation>
    </message>
    <message>
        <source>Zombie encounters: %1 fought off, %2 run from, %3 lost</source>
        <translation>Encontros com zumbis: %1 vencidos, %2 em fuga, %3 perdidos</translation>
    </message>
    <message>
        <source>Net worth chart</source>
        <translation>Gráfico do patrimônio</translation>
    </message>
    <message>
        <source>Final money: %1</source>
        <translation>Dinheiro final: %1</translation>
    </message>
    <message>
        <source>Final net worth: %1</source>
        <translation>Patrimônio final: %1</translation>
    </message>
    <message>
        <source>Best single sale: %1 %2 at %3, bought at %4, sold at %5, profit %6</source>
        <translation>Melhor venda: %1 un. de %2 (%3), compradas a %4, vendidas a %5, lucro de %6</translation>
    </message>
    <message>
        <source>Borrowed: %1; interest charged by the lender: %2</source>
        <translation>Emprestado: %1; juros cobrados pelo agiota: %2</translation>
    </message>
    <message>
        <source>Paid back: %1; still owed: %2</source>
        <translation>Devolvido: %1; ainda devendo: %2</translation>
    </message>
</context>
<context>
    <name>HighScores</name>
    <message>
        <source>High Scores</source>
        <translation>Recordes</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Jogo</translation>
    </message>
    <message>
        <source>Money</source>
        <translation>Dinheiro</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Dias</translation>
    </message>
    <message>
        <source>Tap a finished game to see its report</source>
        <translation>Toque em um jogo terminado para ver o relatório</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>danificado</translation>
    </message>
    <message>
        <source>Saved games by money</source>
        <translation>Jogos salvos por dinheiro</translation>
    </message>
    <message>
        <source>Choose a finished game and press Enter to see its report</source>
        <translation>Escolha um jogo terminado e pressione Enter para ver o relatório</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>Price History</source>
        <translation>Histórico de preços</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dia</translation>
    </message>
    <message>
        <source>Price ($)</source>
        <translation>Preço ($)</translation>
    </message>
    <message>
        <source>Avg. paid</source>
        <translation>Média paga</translation>
    </message>
    <message>
        <source>%1: price per unit at each exchange</source>
        <translation>%1: preço por unidade em cada bolsa</translation>
    </message>
    <message>
        <source>No prices recorded yet.</source>
        <translation>Nenhum preço registrado ainda.</translation>
    </message>
    <message>
        <source>Day %1: %2 is cheapest at %3 ($%4) and dearest at %5 ($%6).</source>
        <translation>Dia %1: %2 tem o menor preço em %3 ($%4) e o maior em %5 ($%6).</translation>
    </message>
    <message>
        <source>You hold %1 at an average of $%2.</source>
        <translation>Você tem %1 unidades a uma média de $%2.</translation>
    </message>
    <message>
        <source>Price history chart</source>
        <translation>Gráfico do histórico de preços</translation>
    </message>
    <message>
        <source>Commodity</source>
        <translation>Produto</translation>
    </message>
</context>
<context>
    <name>HistoryKeeper</name>
    <message>
        <source>History</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>The report of &quot;%1&quot; cannot be shown: its save is missing or damaged.</source>
        <translation>O relatório de “%1” não pode ser exibido: o jogo salvo está faltando ou danificado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is still being played. Its report is ready when the game ends.</source>
        <translation>“%1” ainda está em andamento. O relatório fica pronto quando o jogo terminar.</translation>
    </message>
    <message>
        <source>Net worth: $%1</source>
        <translation>Patrimônio: $%1</translation>
    </message>
    <message>
        <source>Price history of each commodity at every exchange</source>
        <translation>Histórico de preços de cada produto em todas as bolsas</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>A trading game in a world overrun by zombies: 30 days to make as much money as possible.</source>
        <translation>Um jogo de negociação num mundo tomado por zumbis: 30 dias para ganhar o máximo de dinheiro possível.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Mostra a ajuda sobre as opções de linha de comando.</translation>
    </message>
    <message>
        <source>Start the game&apos;s random source from &lt;number&gt;, so the same prices come again.</source>
        <translation>Inicia o gerador aleatório do jogo a partir de &lt;número&gt;, para que os mesmos preços se repitam.</translation>
    </message>
    <message>
        <source>number</source>
        <translation>número</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado: “%1”.</translation>
    </message>
    <message>
        <source>The seed must be a whole number from 0 to 4294967295, not &apos;%1&apos;.</source>
        <translation>A semente deve ser um número inteiro de 0 a 4294967295, não “%1”.</translation>
    </message>
</context>
<context>
    <name>Loans</name>
    <message>
        <source>Loans</source>
        <translation>Empréstimos</translation>
    </message>
    <message>
        <source>Amount owed</source>
        <translation>Valor devido</translation>
    </message>
    <message>
        <source>Current money</source>
        <translation>Dinheiro atual</translation>
    </message>
    <message>
        <source>Shylock will charge you 20% interest per day. Make sure you can afford it! After 5 days, if you don&apos;t pay you&apos;ll catch a hiding!</source>
        <translation>Shylock cobra 20% de juros por dia. Veja se você pode pagar! Se não pagar em 5 dias, vai levar uma surra!</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Valor:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Take it | Pay</source>
        <translation>Pegar | Pagar</translation>
    </message>
    <message>
        <source>Money: $</source>
        <translation>Dinheiro: $</translation>
    </message>
    <message>
        <source>Owed: $</source>
        <translation>Dívida: $</translation>
    </message>
    <message>
        <source>Borrow</source>
        <translation>Pedir emprestado</translation>
    </message>
    <message>
        <source>Pay</source>
        <translation>Pagar</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Borrow this amount</source>
        <translation>Pedir este valor emprestado</translation>
    </message>
    <message>
        <source>Pay back this amount</source>
        <translation>Pagar este valor</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Plaguetrade</source>
        <translation>Plaguetrade</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Novo jogo</translation>
    </message>
    <message>
        <source>Open Save File</source>
        <translation>Abrir jogo salvo</translation>
    </message>
    <message>
        <source>High scores</source>
        <translation>Recordes</translation>
    </message>
    <message>
        <source>About | More Apps</source>
        <translation>Sobre | Mais apps</translation>
    </message>
    <message>
        <source>Money: $</source>
        <translation>Dinheiro: $</translation>
    </message>
    <message>
        <source>Days: </source>
        <translation>Dias: </translation>
    </message>
    <message>
        <source>Capacity: </source>
        <translation>Capacidade: </translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>Aba 1</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Aba 2</translation>
    </message>
    <message>
        <source>Health: %p%</source>
        <translation>Saúde: %p%</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Comprar</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Vender</translation>
    </message>
    <message>
        <source>Next Day</source>
        <translation>Próximo dia</translation>
    </message>
    <message>
        <source>NASDAQ</source>
        <translation>NASDAQ</translation>
    </message>
    <message>
        <source>NYSE</source>
        <translation>NYSE</translation>
    </message>
    <message>
        <source>EuroNext</source>
        <translation>EuroNext</translation>
    </message>
    <message>
        <source>Tokyo Stock Exchange</source>
        <translation>Bolsa de Tóquio</translation>
    </message>
    <message>
        <source>London Stock Exchange</source>
        <translation>Bolsa de Londres</translation>
    </message>
    <message>
        <source>Shop | Loan</source>
        <translation>Loja | Empréstimo</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Fugir</translation>
    </message>
    <message>
        <source>Fight</source>
        <translation>Lutar</translation>
    </message>
    <message>
        <source>There is an extremely low supply of </source>
        <translation>Há uma escassez extrema de </translation>
    </message>
    <message>
        <source>!
Prices increased over 20 times!</source>
        <translation>!
Os preços subiram mais de 20 vezes!</translation>
    </message>
    <message>
        <source>Zombies burned out secret warehouses of </source>
        <translation>Zumbis incendiaram armazéns secretos de </translation>
    </message>
    <message>
        <source>The road to the secret warehouse that stores </source>
        <translation>A estrada para o armazém secreto que guarda </translation>
    </message>
    <message>
        <source> is flooded with zombies!
Prices increased over 20 times!</source>
        <translation> está infestada de zumbis!
Os preços subiram mais de 20 vezes!</translation>
    </message>
    <message>
        <source>Demand has gone through the roof for </source>
        <translation>Disparou a demanda por </translation>
    </message>
    <message>
        <source>Zombies started trading </source>
        <translation>Os zumbis começaram a negociar </translation>
    </message>
    <message>
        <source>!
Prices decreased over 20 times!</source>
        <translation>!
Os preços caíram mais de 20 vezes!</translation>
    </message>
    <message>
        <source>New suppliers opened up business, selling </source>
        <translation>Novos fornecedores abriram as portas e vendem </translation>
    </message>
    <message>
        <source>Weird objects started raining from the sky, turned out they were </source>
        <translation>Objetos estranhos começaram a cair do céu. Era </translation>
    </message>
    <message>
        <source>China, free from zombies, started officially exporting </source>
        <translation>A China, livre de zumbis, começou a exportar oficialmente </translation>
    </message>
    <message>
        <source>Zombies have located you! You can either run or fight if you have enough ammo!</source>
        <translation>Os zumbis encontraram você! Você pode fugir ou lutar, se tiver munição suficiente!</translation>
    </message>
    <message>
        <source>My Stock</source>
        <translation>Meu estoque</translation>
    </message>
    <message>
        <source>Day </source>
        <translation>Dia </translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Produto</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preço</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantidade</translation>
    </message>
    <message>
        <source>Set Game Save Name</source>
        <translation>Nome do jogo salvo</translation>
    </message>
    <message>
        <source>That name is too long. A save name can have at most %1 characters (fewer in some scripts). Please choose a shorter one.</source>
        <translation>Esse nome é longo demais. Um jogo salvo pode ter no máximo %1 caracteres no nome (menos em algumas escritas). Escolha um nome mais curto.</translation>
    </message>
    <message>
        <source>A save name cannot contain &quot;/&quot; or start with a dot. Please choose another name.</source>
        <translation>O nome de um jogo salvo não pode conter &quot;/&quot; nem começar com ponto. Escolha outro nome.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as a save name. Please choose another name.</source>
        <translation>“%1” não pode ser usado como nome de jogo salvo. Escolha outro nome.</translation>
    </message>
    <message>
        <source>The list of saved games is full, so no new game can be added to it. Your saved games are kept and can still be opened.</source>
        <translation>A lista de jogos salvos está cheia, então nenhum jogo novo pode ser adicionado. Seus jogos salvos continuam guardados e podem ser abertos.</translation>
    </message>
    <message>
        <source>The list of saved games in %1 cannot be read, so no new game can be added without losing the others. Your saved games are kept.</source>
        <translation>A lista de jogos salvos em %1 não pode ser lida, então nenhum jogo novo pode ser adicionado sem perder os outros. Seus jogos salvos continuam guardados.</translation>
    </message>
    <message>
        <source>The list of saved games in %1 could not be written, so the new game was not started.</source>
        <translation>A lista de jogos salvos em %1 não pôde ser gravada, então o novo jogo não foi iniciado.</translation>
    </message>
    <message>
        <source>The world has been taken by zombies after a virus spread.
You and some stock traders continue to work, with crazy prices updated only once a day. You have 30 days to make as much money as possible!</source>
        <translation>Um vírus se espalhou e os zumbis tomaram conta do mundo.
Você e alguns corretores continuam trabalhando, com preços malucos que mudam só uma vez por dia. Você tem 30 dias para ganhar o máximo de dinheiro possível!</translation>
    </message>
    <message>
        <source>File already exists. Please try again</source>
        <translation>Esse jogo salvo já existe. Tente novamente</translation>
    </message>
    <message>
        <source>Plaguetrade %1

A virus has turned the world into zombies, but the stock exchanges still trade. Buy low, sell high, dodge the undead and pay back the money lender: you have 30 days to get rich.

More games: this is the only one so far.</source>
        <translation>Plaguetrade %1

Um vírus transformou o mundo em zumbis, mas as bolsas continuam funcionando. Compre barato, venda caro, fuja dos mortos-vivos e pague o agiota: você tem 30 dias para ficar rico.

Mais jogos: por enquanto, só este.</translation>
    </message>
    <message>
        <source>You did not choose a file. Please try again</source>
        <translation>Você não escolheu um jogo salvo. Tente novamente</translation>
    </message>
    <message>
        <source>There are no saved games yet. Start a new game first.</source>
        <translation>Ainda não há jogos salvos. Comece um novo jogo primeiro.</translation>
    </message>
    <message>
        <source>The saved game &quot;%1&quot; cannot be opened: its file is missing or damaged.</source>
        <translation>O jogo salvo “%1” não pode ser aberto: o arquivo está faltando ou danificado.</translation>
    </message>
    <message>
        <source>You haven&apos;t paid your loan! Shylock&apos;s goons give you a hiding!</source>
        <translation>Você não pagou o empréstimo! Os capangas do Shylock te dão uma surra!</translation>
    </message>
    <message>
        <source>You have filled your bags.
Buy new ones from Shopping
or sell some commodities to free up space</source>
        <translation>Suas bolsas estão cheias.
Compre novas na loja
ou venda mercadorias para liberar espaço</translation>
    </message>
    <message>
        <source>You don&apos;t have any money.</source>
        <translation>Você não tem dinheiro.</translation>
    </message>
    <message>
        <source>You shot the zombie and managed to run away!</source>
        <translation>Você atirou no zumbi e conseguiu fugir!</translation>
    </message>
    <message>
        <source>The zombies bit and injured you!</source>
        <translation>Os zumbis morderam e feriram você!</translation>
    </message>
    <message>
        <source>You managed to escape!</source>
        <translation>Você conseguiu escapar!</translation>
    </message>
    <message>
        <source>Your attempt at escaping fails, the zombies injure you!</source>
        <translation>Sua fuga fracassa e os zumbis ferem você!</translation>
    </message>
    <message>
        <source>You&apos;ve reached 30 days! Start a new game and beat your high score!</source>
        <translation>Você chegou aos 30 dias! Comece um novo jogo e bata seu recorde!</translation>
    </message>
    <message>
        <source>You are dead ! Start a new game.</source>
        <translation>Você morreu! Comece um novo jogo.</translation>
    </message>
    <message>
        <source>No games found</source>
        <translation>Nenhum jogo encontrado</translation>
    </message>
    <message>
        <source>Your game could not be saved to %1. The last save is kept, but new progress is not stored.</source>
        <translation>Não foi possível salvar o jogo em %1. O último jogo salvo foi mantido, mas o novo progresso não será guardado.</translation>
    </message>
    <message>
        <source>No saves</source>
        <translation>Nenhum jogo salvo</translation>
    </message>
    <message>
        <source>Saved games</source>
        <translation>Jogos salvos</translation>
    </message>
    <message>
        <source>About and more apps</source>
        <translation>Sobre e mais apps</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>Mercado</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Saúde</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Bolsa</translation>
    </message>
    <message>
        <source>Shop and loans</source>
        <translation>Loja e empréstimos</translation>
    </message>
    <message>
        <source>Start a new game</source>
        <translation>Começar um novo jogo</translation>
    </message>
    <message>
        <source>Open the saved game chosen in the list</source>
        <translation>Abrir o jogo salvo escolhido na lista</translation>
    </message>
    <message>
        <source>Rank your saved games by money</source>
        <translation>Classificar seus jogos salvos por dinheiro</translation>
    </message>
    <message>
        <source>About the game, and more games</source>
        <translation>Sobre o jogo e mais jogos</translation>
    </message>
    <message>
        <source>Buy the commodity selected in the market</source>
        <translation>Comprar o produto selecionado no mercado</translation>
    </message>
    <message>
        <source>Sell the commodity selected in your stock</source>
        <translation>Vender o produto selecionado no seu estoque</translation>
    </message>
    <message>
        <source>End the day: prices change overnight</source>
        <translation>Encerrar o dia: os preços mudam durante a noite</translation>
    </message>
    <message>
        <source>Buy bags, ammunition or medical care, or see the money lender</source>
        <translation>Comprar bolsas, munição, consultas ou pedir empréstimo</translation>
    </message>
    <message>
        <source>Try to run away from the zombies</source>
        <translation>Tentar fugir dos zumbis</translation>
    </message>
    <message>
        <source>Fight the zombies with your ammunition</source>
        <translation>Lutar contra os zumbis com sua munição</translation>
    </message>
    <message>
        <source>Travel to another exchange: it costs a day</source>
        <translation>Viajar para outra bolsa: custa um dia</translation>
    </message>
    <message>
        <source>The market of the exchange you are at</source>
        <translation>O mercado da bolsa onde você está</translation>
    </message>
    <message>
        <source>What you carry</source>
        <translation>O que você carrega</translation>
    </message>
    <message>
        <source>%1 price: %2</source>
        <translation>%1, preço: %2</translation>
    </message>
    <message>
        <source>up from %1 yesterday</source>
        <translation>subiu; ontem era %1</translation>
    </message>
    <message>
        <source>down from %1 yesterday</source>
        <translation>caiu; ontem era %1</translation>
    </message>
    <message>
        <source>unchanged since yesterday</source>
        <translation>inalterado desde ontem</translation>
    </message>
    <message>
        <source>no price known for yesterday</source>
        <translation>nenhum preço conhecido de ontem</translation>
    </message>
    <message>
        <source>%1 on offer: %2</source>
        <translation>%1, em oferta: %2</translation>
    </message>
    <message>
        <source>%1 average price paid: %2</source>
        <translation>%1, preço médio pago: %2</translation>
    </message>
    <message>
        <source>%1 held: %2</source>
        <translation>%1, em estoque: %2</translation>
    </message>
</context>
<context>
    <name>SellDialog</name>
    <message>
        <source>Sell your stock</source>
        <translation>Vender seu estoque</translation>
    </message>
    <message>
        <source>Drug:</source>
        <translation>Produto:</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Ouro</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Prata</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platina</translation>
    </message>
    <message>
        <source>Copper</source>
        <translation>Cobre</translation>
    </message>
    <message>
        <source>Sweet Crude</source>
        <translation>Petróleo doce</translation>
    </message>
    <message>
        <source>Brent Crude</source>
        <translation>Petróleo Brent</translation>
    </message>
    <message>
        <source>Uranium</source>
        <translation>Urânio</translation>
    </message>
    <message>
        <source>Natural Gas</source>
        <translation>Gás natural</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Chocolate</translation>
    </message>
    <message>
        <source>Coffee</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantidade</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Vender</translation>
    </message>
    <message>
        <source>Commodity</source>
        <translation>Produto</translation>
    </message>
    <message>
        <source>Quantity to sell</source>
        <translation>Quantidade a vender</translation>
    </message>
    <message>
        <source>Sell this quantity</source>
        <translation>Vender esta quantidade</translation>
    </message>
    <message>
        <source>You hold none of this commodity.</source>
        <translation>Você não tem nada deste produto.</translation>
    </message>
    <message>
        <source>Price here: %1 each</source>
        <translation>Preço aqui: %1 cada</translation>
    </message>
    <message>
        <source>You hold %1, bought at %2 each on average</source>
        <translation>Você tem %1, comprados a %2 cada, em média</translation>
    </message>
    <message>
        <source>Selling %1 brings %2: a profit of %3</source>
        <translation>Vender %1 rende %2: lucro de %3</translation>
    </message>
    <message>
        <source>Selling %1 brings %2: a loss of %3</source>
        <translation>Vender %1 rende %2: prejuízo de %3</translation>
    </message>
    <message>
        <source>Selling %1 brings %2: no profit, no loss</source>
        <translation>Vender %1 rende %2: sem lucro nem prejuízo</translation>
    </message>
    <message>
        <source>Please enter a valid value</source>
        <translation>Digite um valor válido</translation>
    </message>
</context>
<context>
    <name>Shopping</name>
    <message>
        <source>Shopping</source>
        <translation>Loja</translation>
    </message>
    <message>
        <source>Ammo:</source>
        <translation>Munição:</translation>
    </message>
    <message>
        <source>Money:</source>
        <translation>Dinheiro:</translation>
    </message>
    <message>
        <source>Health:</source>
        <translation>Saúde:</translation>
    </message>
    <message>
        <source>Capacity:</source>
        <translation>Capacidade:</translation>
    </message>
    <message>
        <source>Take loan</source>
        <translation>Pegar empréstimo</translation>
    </message>
    <message>
        <source>Pay loan</source>
        <translation>Pagar empréstimo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Comprar</translation>
    </message>
    <message>
        <source>Bag (10 units): $100 000</source>
        <translation>Bolsa (10 unidades): $100.000</translation>
    </message>
    <message>
        <source>100 rounds for your AK47: $10 000</source>
        <translation>100 balas para sua AK47: $10.000</translation>
    </message>
    <message>
        <source>Premium medical consult: $10 000</source>
        <translation>Consulta médica premium: $10.000</translation>
    </message>
    <message>
        <source>Ammo: </source>
        <translation>Munição: </translation>
    </message>
    <message>
        <source>Capacity: </source>
        <translation>Capacidade: </translation>
    </message>
    <message>
        <source>Health: </source>
        <translation>Saúde: </translation>
    </message>
    <message>
        <source>Money: $</source>
        <translation>Dinheiro: $</translation>
    </message>
    <message>
        <source>You do not have enough money!</source>
        <translation>Você não tem dinheiro suficiente!</translation>
    </message>
    <message>
        <source>You now have </source>
        <translation>Agora você tem </translation>
    </message>
    <message>
        <source> rounds in your AK47</source>
        <translation> balas na sua AK47</translation>
    </message>
    <message>
        <source> health points</source>
        <translation> pontos de saúde</translation>
    </message>
    <message>
        <source>Items for sale</source>
        <translation>Itens à venda</translation>
    </message>
    <message>
        <source>Buy the selected item</source>
        <translation>Comprar o item selecionado</translation>
    </message>
    <message>
        <source>Borrow money from the lender</source>
        <translation>Pedir dinheiro emprestado ao agiota</translation>
    </message>
    <message>
        <source>Pay back what you owe</source>
        <translation>Pagar o que você deve</translation>
    </message>
    <message>
        <source>You are already in full health. The consult would not help, so nothing was charged.</source>
        <translation>Você já está com a saúde completa. A consulta não ajudaria, então nada foi cobrado.</translation>
    </message>
</context>
<context>
    <name>SoundSwitch</name>
    <message>
        <source>Mute</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>The sound is off: turn it on</source>
        <translation>O som está desligado: ligar</translation>
    </message>
    <message>
        <source>Turn the sound off</source>
        <translation>Desligar o som</translation>
    </message>
</context>
</TS>
