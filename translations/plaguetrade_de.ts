<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BuyDialog</name>
    <message>
        <source>Buy commodities</source>
        <translation>Waren kaufen</translation>
    </message>
    <message>
        <source>Money: </source>
        <translation>Geld: </translation>
    </message>
    <message>
        <source>Capacity: %m</source>
        <translation>Kapazität: %m</translation>
    </message>
    <message>
        <source>Drug:</source>
        <translation>Ware:</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platin</translation>
    </message>
    <message>
        <source>Copper</source>
        <translation>Kupfer</translation>
    </message>
    <message>
        <source>Sweet Crude</source>
        <translation>Süßes Rohöl</translation>
    </message>
    <message>
        <source>Brent Crude</source>
        <translation>Brent-Rohöl</translation>
    </message>
    <message>
        <source>Uranium</source>
        <translation>Uran</translation>
    </message>
    <message>
        <source>Natural Gas</source>
        <translation>Erdgas</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Schokolade</translation>
    </message>
    <message>
        <source>Coffee</source>
        <translation>Kaffee</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Menge:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Kaufen</translation>
    </message>
    <message>
        <source>Money: $</source>
        <translation>Geld: $</translation>
    </message>
    <message>
        <source>Capacity: </source>
        <translation>Kapazität: </translation>
    </message>
    <message>
        <source>Please enter a valid value</source>
        <translation>Bitte gib eine gültige Menge ein</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Commodity</source>
        <translation>Ware</translation>
    </message>
    <message>
        <source>Quantity to buy</source>
        <translation>Kaufmenge</translation>
    </message>
    <message>
        <source>Buy this quantity</source>
        <translation>Diese Menge kaufen</translation>
    </message>
    <message>
        <source>Price here: %1 each</source>
        <translation>Preis hier: %1 pro Stück</translation>
    </message>
    <message>
        <source>Total: %1, leaving you %2</source>
        <translation>Gesamt: %1, dir bleiben %2</translation>
    </message>
    <message>
        <source>Most you can buy: %1 (money for %2, room for %3, %4 on offer)</source>
        <translation>Höchstens: %1 (Geld für %2, Platz für %3, %4 im Angebot)</translation>
    </message>
    <message>
        <source>You cannot buy any: none is on offer here.</source>
        <translation>Du kannst nichts kaufen: Hier wird nichts davon angeboten.</translation>
    </message>
    <message>
        <source>You cannot buy any: your bags are full.</source>
        <translation>Du kannst nichts kaufen: Deine Taschen sind voll.</translation>
    </message>
    <message>
        <source>You cannot buy any: you have %1 and one costs %2.</source>
        <translation>Du kannst nichts kaufen: Du hast %1, eines kostet %2.</translation>
    </message>
</context>
<context>
    <name>CityInfo</name>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platin</translation>
    </message>
    <message>
        <source>Copper</source>
        <translation>Kupfer</translation>
    </message>
    <message>
        <source>Sweet Crude</source>
        <translation>Süßes Rohöl</translation>
    </message>
    <message>
        <source>Brent Crude</source>
        <translation>Brent-Rohöl</translation>
    </message>
    <message>
        <source>Uranium</source>
        <translation>Uran</translation>
    </message>
    <message>
        <source>Natural gas</source>
        <translation>Erdgas</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Schokolade</translation>
    </message>
    <message>
        <source>Coffee</source>
        <translation>Kaffee</translation>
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
        <translation>Tokio</translation>
    </message>
    <message>
        <source>London SE</source>
        <translation>London</translation>
    </message>
</context>
<context>
    <name>GameDialogs</name>
    <message>
        <source>Close without changing anything</source>
        <translation>Schließen, ohne etwas zu ändern</translation>
    </message>
    <message>
        <source>Back to the game</source>
        <translation>Zurück zum Spiel</translation>
    </message>
</context>
<context>
    <name>GameReportDialog</name>
    <message>
        <source>Game Report</source>
        <translation>Spielbericht</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Net worth at the end of each day</source>
        <translation>Nettovermögen am Ende jedes Tages</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Net worth ($)</source>
        <translation>Nettovermögen ($)</translation>
    </message>
    <message>
        <source>Net worth</source>
        <translation>Nettovermögen</translation>
    </message>
    <message>
        <source>Starting money</source>
        <translation>Startkapital</translation>
    </message>
    <message>
        <source>%1: you did not survive day %2.</source>
        <translation>%1: Du hast Tag %2 nicht überlebt.</translation>
    </message>
    <message>
        <source>%1: you lasted all %2 days.</source>
        <translation>%1: Du hast alle %2 Tage durchgehalten.</translation>
    </message>
    <message>
        <source>Best single sale: none, nothing was sold</source>
        <translation>Bester Einzelverkauf: keiner, nichts wurde verkauft</translation>
    </message>
    <message>
        <source>Zombie encounters: %1 fought off, %2 run from, %3 lost</source>
        <translation>Zombie-Begegnungen: %1 abgewehrt, %2 entkommen, %3 verloren</translation>
    </message>
    <message>
        <source>Net worth chart</source>
        <translation>Diagramm des Nettovermögens</translation>
    </message>
    <message>
        <source>Final money: %1</source>
        <translation>Geld am Ende: %1</translation>
    </message>
    <message>
        <source>Final net worth: %1</source>
        <translation>Nettovermögen am Ende: %1</translation>
    </message>
    <message>
        <source>Best single sale: %1 %2 at %3, bought at %4, sold at %5, profit %6</source>
        <translation>Bester Einzelverkauf: %1 × %2 (%3), gekauft zu %4, verkauft zu %5, Gewinn %6</translation>
    </message>
    <message>
        <source>Borrowed: %1; interest charged by the lender: %2</source>
        <translation>Geliehen: %1; vom Geldverleiher berechnete Zinsen: %2</translation>
    </message>
    <message>
        <source>Paid back: %1; still owed: %2</source>
        <translation>Zurückgezahlt: %1; noch geschuldet: %2</translation>
    </message>
</context>
<context>
    <name>HighScores</name>
    <message>
        <source>High Scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spielstand</translation>
    </message>
    <message>
        <source>Money</source>
        <translation>Geld</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Tap a finished game to see its report</source>
        <translation>Tippe auf ein beendetes Spiel, um seinen Bericht zu sehen</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>beschädigt</translation>
    </message>
    <message>
        <source>Saved games by money</source>
        <translation>Spielstände nach Geld</translation>
    </message>
    <message>
        <source>Choose a finished game and press Enter to see its report</source>
        <translation>Wähle ein beendetes Spiel und drücke Enter, um seinen Bericht zu sehen</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>Price History</source>
        <translation>Preisverlauf</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Price ($)</source>
        <translation>Preis ($)</translation>
    </message>
    <message>
        <source>Avg. paid</source>
        <translation>Ø bezahlt</translation>
    </message>
    <message>
        <source>%1: price per unit at each exchange</source>
        <translation>%1: Stückpreis an jeder Börse</translation>
    </message>
    <message>
        <source>No prices recorded yet.</source>
        <translation>Noch keine Preise aufgezeichnet.</translation>
    </message>
    <message>
        <source>Day %1: %2 is cheapest at %3 ($%4) and dearest at %5 ($%6).</source>
        <translation>Tag %1: %2 ist am günstigsten bei %3 ($%4) und am teuersten bei %5 ($%6).</translation>
    </message>
    <message>
        <source>You hold %1 at an average of $%2.</source>
        <translation>Du besitzt %1 Stück zu durchschnittlich $%2.</translation>
    </message>
    <message>
        <source>Price history chart</source>
        <translation>Diagramm des Preisverlaufs</translation>
    </message>
    <message>
        <source>Commodity</source>
        <translation>Ware</translation>
    </message>
</context>
<context>
    <name>HistoryKeeper</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>The report of &quot;%1&quot; cannot be shown: its save is missing or damaged.</source>
        <translation>Der Bericht zu „%1“ kann nicht angezeigt werden: Der Spielstand fehlt oder ist beschädigt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is still being played. Its report is ready when the game ends.</source>
        <translation>„%1“ läuft noch. Der Bericht ist fertig, wenn das Spiel endet.</translation>
    </message>
    <message>
        <source>Net worth: $%1</source>
        <translation>Nettowert: $%1</translation>
    </message>
    <message>
        <source>Price history of each commodity at every exchange</source>
        <translation>Preisverlauf jeder Ware an allen Börsen</translation>
    </message>
</context>
<context>
    <name>LaunchOptions</name>
    <message>
        <source>A trading game in a world overrun by zombies: 30 days to make as much money as possible.</source>
        <translation>Ein Handelsspiel in einer von Zombies überrannten Welt: 30 Tage, um so viel Geld wie möglich zu verdienen.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen an.</translation>
    </message>
    <message>
        <source>Start the game&apos;s random source from &lt;number&gt;, so the same prices come again.</source>
        <translation>Startet den Zufallsgenerator des Spiels mit &lt;Zahl&gt;, damit dieselben Preise wiederkommen.</translation>
    </message>
    <message>
        <source>number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>The seed must be a whole number from 0 to 4294967295, not &apos;%1&apos;.</source>
        <translation>Der Startwert muss eine ganze Zahl von 0 bis 4294967295 sein, nicht „%1“.</translation>
    </message>
</context>
<context>
    <name>Loans</name>
    <message>
        <source>Loans</source>
        <translation>Kredite</translation>
    </message>
    <message>
        <source>Amount owed</source>
        <translation>Schulden</translation>
    </message>
    <message>
        <source>Current money</source>
        <translation>Aktuelles Geld</translation>
    </message>
    <message>
        <source>Shylock will charge you 20% interest per day. Make sure you can afford it! After 5 days, if you don&apos;t pay you&apos;ll catch a hiding!</source>
        <translation>Shylock verlangt 20 % Zinsen pro Tag. Sorg dafür, dass du dir das leisten kannst! Wenn du nach 5 Tagen nicht gezahlt hast, setzt es eine Abreibung!</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Take it | Pay</source>
        <translation>Nehmen | Zahlen</translation>
    </message>
    <message>
        <source>Money: $</source>
        <translation>Geld: $</translation>
    </message>
    <message>
        <source>Owed: $</source>
        <translation>Schulden: $</translation>
    </message>
    <message>
        <source>Borrow</source>
        <translation>Leihen</translation>
    </message>
    <message>
        <source>Pay</source>
        <translation>Zahlen</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Borrow this amount</source>
        <translation>Diesen Betrag leihen</translation>
    </message>
    <message>
        <source>Pay back this amount</source>
        <translation>Diesen Betrag zurückzahlen</translation>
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
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Open Save File</source>
        <translation>Spielstand öffnen</translation>
    </message>
    <message>
        <source>High scores</source>
        <translation>Bestenliste</translation>
    </message>
    <message>
        <source>About | More Apps</source>
        <translation>Info | Weitere Apps</translation>
    </message>
    <message>
        <source>Money: $</source>
        <translation>Geld: $</translation>
    </message>
    <message>
        <source>Days: </source>
        <translation>Tage: </translation>
    </message>
    <message>
        <source>Capacity: </source>
        <translation>Kapazität: </translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation>Reiter 1</translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation>Reiter 2</translation>
    </message>
    <message>
        <source>Health: %p%</source>
        <translation>Gesundheit: %p%</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Kaufen</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Verkaufen</translation>
    </message>
    <message>
        <source>Next Day</source>
        <translation>Nächster Tag</translation>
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
        <translation>Tokioter Börse</translation>
    </message>
    <message>
        <source>London Stock Exchange</source>
        <translation>Londoner Börse</translation>
    </message>
    <message>
        <source>Shop | Loan</source>
        <translation>Laden | Kredit</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Fliehen</translation>
    </message>
    <message>
        <source>Fight</source>
        <translation>Kämpfen</translation>
    </message>
    <message>
        <source>There is an extremely low supply of </source>
        <translation>Es gibt kaum noch </translation>
    </message>
    <message>
        <source>!
Prices increased over 20 times!</source>
        <translation>!
Die Preise sind auf mehr als das 20-Fache gestiegen!</translation>
    </message>
    <message>
        <source>Zombies burned out secret warehouses of </source>
        <translation>Zombies haben geheime Lager abgefackelt. Getroffen hat es </translation>
    </message>
    <message>
        <source>The road to the secret warehouse that stores </source>
        <translation>Die Straße zum geheimen Lager für </translation>
    </message>
    <message>
        <source> is flooded with zombies!
Prices increased over 20 times!</source>
        <translation> ist voller Zombies!
Die Preise sind auf mehr als das 20-Fache gestiegen!</translation>
    </message>
    <message>
        <source>Demand has gone through the roof for </source>
        <translation>Die Nachfrage schießt durch die Decke bei </translation>
    </message>
    <message>
        <source>Zombies started trading </source>
        <translation>Zombies handeln jetzt selbst mit </translation>
    </message>
    <message>
        <source>!
Prices decreased over 20 times!</source>
        <translation>!
Die Preise sind auf unter ein Zwanzigstel gefallen!</translation>
    </message>
    <message>
        <source>New suppliers opened up business, selling </source>
        <translation>Neue Händler haben eröffnet und verkaufen </translation>
    </message>
    <message>
        <source>Weird objects started raining from the sky, turned out they were </source>
        <translation>Seltsame Dinge regneten vom Himmel. Es war </translation>
    </message>
    <message>
        <source>China, free from zombies, started officially exporting </source>
        <translation>China ist frei von Zombies und exportiert jetzt offiziell </translation>
    </message>
    <message>
        <source>Zombies have located you! You can either run or fight if you have enough ammo!</source>
        <translation>Zombies haben dich aufgespürt! Du kannst fliehen oder kämpfen, wenn du genug Munition hast!</translation>
    </message>
    <message>
        <source>My Stock</source>
        <translation>Mein Bestand</translation>
    </message>
    <message>
        <source>Day </source>
        <translation>Tag </translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Ware</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Set Game Save Name</source>
        <translation>Name des Spielstands</translation>
    </message>
    <message>
        <source>That name is too long. A save name can have at most %1 characters (fewer in some scripts). Please choose a shorter one.</source>
        <translation>Der Name ist zu lang. Ein Spielstand darf höchstens %1 Zeichen lang heißen (in manchen Schriften weniger). Bitte wähle einen kürzeren.</translation>
    </message>
    <message>
        <source>A save name cannot contain &quot;/&quot; or start with a dot. Please choose another name.</source>
        <translation>Der Name eines Spielstands darf kein „/“ enthalten und nicht mit einem Punkt beginnen. Bitte wähle einen anderen Namen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as a save name. Please choose another name.</source>
        <translation>„%1“ kann nicht als Name eines Spielstands verwendet werden. Bitte wähle einen anderen Namen.</translation>
    </message>
    <message>
        <source>The list of saved games is full, so no new game can be added to it. Your saved games are kept and can still be opened.</source>
        <translation>Die Liste der Spielstände ist voll, es kann kein neues Spiel hinzukommen. Deine Spielstände bleiben erhalten und lassen sich weiter öffnen.</translation>
    </message>
    <message>
        <source>The list of saved games in %1 cannot be read, so no new game can be added without losing the others. Your saved games are kept.</source>
        <translation>Die Liste der Spielstände in %1 lässt sich nicht lesen. Ein neues Spiel würde die anderen verdrängen und wird daher nicht angelegt. Deine Spielstände bleiben erhalten.</translation>
    </message>
    <message>
        <source>The list of saved games in %1 could not be written, so the new game was not started.</source>
        <translation>Die Liste der Spielstände in %1 konnte nicht geschrieben werden, deshalb wurde das neue Spiel nicht gestartet.</translation>
    </message>
    <message>
        <source>The world has been taken by zombies after a virus spread.
You and some stock traders continue to work, with crazy prices updated only once a day. You have 30 days to make as much money as possible!</source>
        <translation>Ein Virus hat sich ausgebreitet, und nun beherrschen Zombies die Welt.
Du und ein paar Börsenhändler macht weiter, mit verrückten Preisen, die sich nur einmal am Tag ändern. Du hast 30 Tage, um so viel Geld wie möglich zu verdienen!</translation>
    </message>
    <message>
        <source>File already exists. Please try again</source>
        <translation>Diesen Spielstand gibt es schon. Bitte versuch es noch einmal</translation>
    </message>
    <message>
        <source>Plaguetrade %1

A virus has turned the world into zombies, but the stock exchanges still trade. Buy low, sell high, dodge the undead and pay back the money lender: you have 30 days to get rich.

More games: this is the only one so far.</source>
        <translation>Plaguetrade %1

Ein Virus hat die Welt in Zombies verwandelt, aber an den Börsen wird weiter gehandelt. Billig kaufen, teuer verkaufen, den Untoten ausweichen und den Geldverleiher bezahlen: Du hast 30 Tage, um reich zu werden.

Weitere Spiele: Bisher gibt es nur dieses.</translation>
    </message>
    <message>
        <source>You did not choose a file. Please try again</source>
        <translation>Du hast keinen Spielstand gewählt. Bitte versuch es noch einmal</translation>
    </message>
    <message>
        <source>There are no saved games yet. Start a new game first.</source>
        <translation>Es gibt noch keine Spielstände. Starte zuerst ein neues Spiel.</translation>
    </message>
    <message>
        <source>The saved game &quot;%1&quot; cannot be opened: its file is missing or damaged.</source>
        <translation>Der Spielstand „%1“ lässt sich nicht öffnen: Die Datei fehlt oder ist beschädigt.</translation>
    </message>
    <message>
        <source>You haven&apos;t paid your loan! Shylock&apos;s goons give you a hiding!</source>
        <translation>Du hast deinen Kredit nicht zurückgezahlt! Shylocks Schläger verpassen dir eine Abreibung!</translation>
    </message>
    <message>
        <source>You have filled your bags.
Buy new ones from Shopping
or sell some commodities to free up space</source>
        <translation>Deine Taschen sind voll.
Kauf neue im Laden
oder verkauf Waren, um Platz zu schaffen</translation>
    </message>
    <message>
        <source>You don&apos;t have any money.</source>
        <translation>Du hast kein Geld.</translation>
    </message>
    <message>
        <source>You shot the zombie and managed to run away!</source>
        <translation>Du hast den Zombie erschossen und konntest fliehen!</translation>
    </message>
    <message>
        <source>The zombies bit and injured you!</source>
        <translation>Die Zombies haben dich gebissen und verletzt!</translation>
    </message>
    <message>
        <source>You managed to escape!</source>
        <translation>Du konntest entkommen!</translation>
    </message>
    <message>
        <source>Your attempt at escaping fails, the zombies injure you!</source>
        <translation>Deine Flucht scheitert, die Zombies verletzen dich!</translation>
    </message>
    <message>
        <source>You&apos;ve reached 30 days! Start a new game and beat your high score!</source>
        <translation>Du hast 30 Tage überstanden! Starte ein neues Spiel und knack deinen Rekord!</translation>
    </message>
    <message>
        <source>You are dead ! Start a new game.</source>
        <translation>Du bist tot! Starte ein neues Spiel.</translation>
    </message>
    <message>
        <source>No games found</source>
        <translation>Keine Spiele gefunden</translation>
    </message>
    <message>
        <source>Your game could not be saved to %1. The last save is kept, but new progress is not stored.</source>
        <translation>Dein Spiel konnte nicht in %1 gespeichert werden. Der letzte Spielstand bleibt erhalten, neuer Fortschritt wird aber nicht gesichert.</translation>
    </message>
    <message>
        <source>No saves</source>
        <translation>Keine Spielstände</translation>
    </message>
    <message>
        <source>Saved games</source>
        <translation>Spielstände</translation>
    </message>
    <message>
        <source>About and more apps</source>
        <translation>Info und weitere Apps</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>Markt</translation>
    </message>
    <message>
        <source>Health</source>
        <translation>Gesundheit</translation>
    </message>
    <message>
        <source>Exchange</source>
        <translation>Börse</translation>
    </message>
    <message>
        <source>Shop and loans</source>
        <translation>Laden und Kredite</translation>
    </message>
    <message>
        <source>Start a new game</source>
        <translation>Ein neues Spiel beginnen</translation>
    </message>
    <message>
        <source>Open the saved game chosen in the list</source>
        <translation>Den in der Liste gewählten Spielstand öffnen</translation>
    </message>
    <message>
        <source>Rank your saved games by money</source>
        <translation>Deine Spielstände nach Geld ordnen</translation>
    </message>
    <message>
        <source>About the game, and more games</source>
        <translation>Über das Spiel und weitere Spiele</translation>
    </message>
    <message>
        <source>Buy the commodity selected in the market</source>
        <translation>Die im Markt gewählte Ware kaufen</translation>
    </message>
    <message>
        <source>Sell the commodity selected in your stock</source>
        <translation>Die in deinem Bestand gewählte Ware verkaufen</translation>
    </message>
    <message>
        <source>End the day: prices change overnight</source>
        <translation>Den Tag beenden: Über Nacht ändern sich die Preise</translation>
    </message>
    <message>
        <source>Buy bags, ammunition or medical care, or see the money lender</source>
        <translation>Taschen, Munition und Arztbesuche kaufen oder Geld leihen</translation>
    </message>
    <message>
        <source>Try to run away from the zombies</source>
        <translation>Versuchen, vor den Zombies zu fliehen</translation>
    </message>
    <message>
        <source>Fight the zombies with your ammunition</source>
        <translation>Mit deiner Munition gegen die Zombies kämpfen</translation>
    </message>
    <message>
        <source>Travel to another exchange: it costs a day</source>
        <translation>Zu einer anderen Börse reisen: Das kostet einen Tag</translation>
    </message>
    <message>
        <source>The market of the exchange you are at</source>
        <translation>Der Markt der Börse, an der du bist</translation>
    </message>
    <message>
        <source>What you carry</source>
        <translation>Was du bei dir trägst</translation>
    </message>
    <message>
        <source>%1 price: %2</source>
        <translation>%1, Preis: %2</translation>
    </message>
    <message>
        <source>up from %1 yesterday</source>
        <translation>gestiegen, gestern %1</translation>
    </message>
    <message>
        <source>down from %1 yesterday</source>
        <translation>gefallen, gestern %1</translation>
    </message>
    <message>
        <source>unchanged since yesterday</source>
        <translation>unverändert seit gestern</translation>
    </message>
    <message>
        <source>no price known for yesterday</source>
        <translation>kein Preis von gestern bekannt</translation>
    </message>
    <message>
        <source>%1 on offer: %2</source>
        <translation>%1, im Angebot: %2</translation>
    </message>
    <message>
        <source>%1 average price paid: %2</source>
        <translation>%1, durchschnittlich bezahlt: %2</translation>
    </message>
    <message>
        <source>%1 held: %2</source>
        <translation>%1, im Bestand: %2</translation>
    </message>
</context>
<context>
    <name>SellDialog</name>
    <message>
        <source>Sell your stock</source>
        <translation>Bestand verkaufen</translation>
    </message>
    <message>
        <source>Drug:</source>
        <translation>Ware:</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platin</translation>
    </message>
    <message>
        <source>Copper</source>
        <translation>Kupfer</translation>
    </message>
    <message>
        <source>Sweet Crude</source>
        <translation>Süßes Rohöl</translation>
    </message>
    <message>
        <source>Brent Crude</source>
        <translation>Brent-Rohöl</translation>
    </message>
    <message>
        <source>Uranium</source>
        <translation>Uran</translation>
    </message>
    <message>
        <source>Natural Gas</source>
        <translation>Erdgas</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Schokolade</translation>
    </message>
    <message>
        <source>Coffee</source>
        <translation>Kaffee</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Sell</source>
        <translation>Verkaufen</translation>
    </message>
    <message>
        <source>Commodity</source>
        <translation>Ware</translation>
    </message>
    <message>
        <source>Quantity to sell</source>
        <translation>Verkaufsmenge</translation>
    </message>
    <message>
        <source>Sell this quantity</source>
        <translation>Diese Menge verkaufen</translation>
    </message>
    <message>
        <source>You hold none of this commodity.</source>
        <translation>Davon hast du nichts.</translation>
    </message>
    <message>
        <source>Price here: %1 each</source>
        <translation>Preis hier: %1 pro Stück</translation>
    </message>
    <message>
        <source>You hold %1, bought at %2 each on average</source>
        <translation>Du hast %1, im Schnitt zu %2 pro Stück gekauft</translation>
    </message>
    <message>
        <source>Selling %1 brings %2: a profit of %3</source>
        <translation>Verkauf von %1 bringt %2: %3 Gewinn</translation>
    </message>
    <message>
        <source>Selling %1 brings %2: a loss of %3</source>
        <translation>Verkauf von %1 bringt %2: %3 Verlust</translation>
    </message>
    <message>
        <source>Selling %1 brings %2: no profit, no loss</source>
        <translation>Verkauf von %1 bringt %2: weder Gewinn noch Verlust</translation>
    </message>
    <message>
        <source>Please enter a valid value</source>
        <translation>Bitte gib eine gültige Menge ein</translation>
    </message>
</context>
<context>
    <name>Shopping</name>
    <message>
        <source>Shopping</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Ammo:</source>
        <translation>Munition:</translation>
    </message>
    <message>
        <source>Money:</source>
        <translation>Geld:</translation>
    </message>
    <message>
        <source>Health:</source>
        <translation>Gesundheit:</translation>
    </message>
    <message>
        <source>Capacity:</source>
        <translation>Kapazität:</translation>
    </message>
    <message>
        <source>Take loan</source>
        <translation>Kredit aufnehmen</translation>
    </message>
    <message>
        <source>Pay loan</source>
        <translation>Kredit tilgen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Buy</source>
        <translation>Kaufen</translation>
    </message>
    <message>
        <source>Bag (10 units): $100 000</source>
        <translation>Tasche (10 Einheiten): $100.000</translation>
    </message>
    <message>
        <source>100 rounds for your AK47: $10 000</source>
        <translation>100 Schuss für deine AK47: $10.000</translation>
    </message>
    <message>
        <source>Premium medical consult: $10 000</source>
        <translation>Premium-Arztbesuch: $10.000</translation>
    </message>
    <message>
        <source>Ammo: </source>
        <translation>Munition: </translation>
    </message>
    <message>
        <source>Capacity: </source>
        <translation>Kapazität: </translation>
    </message>
    <message>
        <source>Health: </source>
        <translation>Gesundheit: </translation>
    </message>
    <message>
        <source>Money: $</source>
        <translation>Geld: $</translation>
    </message>
    <message>
        <source>You do not have enough money!</source>
        <translation>Du hast nicht genug Geld!</translation>
    </message>
    <message>
        <source>You now have </source>
        <translation>Du hast jetzt </translation>
    </message>
    <message>
        <source> rounds in your AK47</source>
        <translation> Schuss in deiner AK47</translation>
    </message>
    <message>
        <source> health points</source>
        <translation> Gesundheitspunkte</translation>
    </message>
    <message>
        <source>Items for sale</source>
        <translation>Angebot</translation>
    </message>
    <message>
        <source>Buy the selected item</source>
        <translation>Den gewählten Artikel kaufen</translation>
    </message>
    <message>
        <source>Borrow money from the lender</source>
        <translation>Geld beim Geldverleiher leihen</translation>
    </message>
    <message>
        <source>Pay back what you owe</source>
        <translation>Zurückzahlen, was du schuldest</translation>
    </message>
    <message>
        <source>You are already in full health. The consult would not help, so nothing was charged.</source>
        <translation>Du bist schon völlig gesund. Die Behandlung würde nichts bringen, also wurde nichts berechnet.</translation>
    </message>
</context>
<context>
    <name>SoundSwitch</name>
    <message>
        <source>Mute</source>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <source>The sound is off: turn it on</source>
        <translation>Der Ton ist aus: einschalten</translation>
    </message>
    <message>
        <source>Turn the sound off</source>
        <translation>Ton ausschalten</translation>
    </message>
</context>
</TS>
