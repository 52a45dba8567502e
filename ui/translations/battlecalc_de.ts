<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChartWindow</name>
    <message>
        <source>Defence chart</source>
        <translation>Verteidigungsdiagramm</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Übrig</translation>
    </message>
    <message>
        <source>Wall</source>
        <translation>Mauer</translation>
    </message>
    <message>
        <source>Ranged</source>
        <translation>Fernkampf</translation>
    </message>
    <message>
        <source>Moat</source>
        <translation>Graben</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Tor</translation>
    </message>
    <message>
        <source>Defenders</source>
        <translation>Verteidiger</translation>
    </message>
    <message>
        <source>Castle values</source>
        <translation>Werte der Burg</translation>
    </message>
    <message>
        <source>Wave %1</source>
        <translation>Welle %1</translation>
    </message>
    <message>
        <source>Wall falls</source>
        <translation>Mauer fällt</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source># Picture credits</source>
        <translation># Bildnachweis</translation>
    </message>
    <message>
        <source>Every picture in this folder is drawn at build time from the icons in svg/. The icons come from the Game Icons collection (game-icons.net) and are licensed under Creative Commons Attribution 3.0 (CC BY 3.0), https://creativecommons.org/licenses/by/3.0/.</source>
        <translation>Jedes Bild in diesem Ordner wird beim Bauen aus den Symbolen in svg/ gezeichnet. Die Symbole stammen aus der Sammlung Game Icons (game-icons.net) und stehen unter der Lizenz Creative Commons Namensnennung 3.0 (CC BY 3.0), https://creativecommons.org/licenses/by/3.0/.</translation>
    </message>
    <message>
        <source>Changes made: the icons were recoloured, composed with our own backgrounds, borders and badges (numbers, veteran, elite, royal and other marks), resized, and in one case turned a quarter. The svg/ files themselves hold the icons&apos; path data unchanged, each wrapped in a plain 512 x 512 SVG.</source>
        <translation>Vorgenommene Änderungen: Die Symbole wurden umgefärbt, mit eigenen Hintergründen, Rahmen und Abzeichen (Zahlen, Veteran-, Elite-, Königs- und andere Zeichen) zusammengesetzt, in der Größe verändert und in einem Fall um eine Vierteldrehung gedreht. Die Dateien in svg/ enthalten die Pfaddaten der Symbole unverändert, jede in ein schlichtes SVG von 512 x 512 gefasst.</translation>
    </message>
    <message>
        <source>The badges, the empty-place outlines and the question mark are our own drawing.</source>
        <translation>Die Abzeichen, die Umrisse leerer Plätze und das Fragezeichen sind eigene Zeichnungen.</translation>
    </message>
    <message>
        <source>| Icon | Authors | Used for |</source>
        <translation>| Symbol | Urheber | Verwendet für |</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>&apos;%1&apos; is not a valid count (0 to 2147483647)</source>
        <translation>&apos;%1&apos; ist keine gültige Anzahl (0 bis 2147483647)</translation>
    </message>
    <message>
        <source>A result is too large to show</source>
        <translation>Ein Ergebnis ist zu groß zum Anzeigen</translation>
    </message>
    <message>
        <source>The castle values are too large to calculate</source>
        <translation>Die Werte der Burg sind zu groß zum Berechnen</translation>
    </message>
    <message>
        <source>The values of wave %1 are too large to calculate</source>
        <translation>Die Werte von Welle %1 sind zu groß zum Berechnen</translation>
    </message>
    <message>
        <source>The search was stopped</source>
        <translation>Die Suche wurde abgebrochen</translation>
    </message>
    <message>
        <source>There is no wave %1</source>
        <translation>Es gibt keine Welle %1</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a plain text settings file</source>
        <translation>%1 ist keine Einstellungsdatei als reiner Text</translation>
    </message>
    <message>
        <source>%1 is too large to be a setup file</source>
        <translation>%1 ist zu groß für eine Aufstellungsdatei</translation>
    </message>
    <message>
        <source>%1 is not a setup file: it has no section %2 or %3</source>
        <translation>%1 ist keine Aufstellungsdatei: Sie hat keinen Abschnitt %2 oder %3</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>It is no longer listed among the recent setups</source>
        <translation>Sie steht nicht mehr unter den zuletzt verwendeten Aufstellungen</translation>
    </message>
    <message>
        <source>The setup will not be kept when the calculator closes</source>
        <translation>Die Aufstellung wird beim Schließen des Rechners nicht gespeichert</translation>
    </message>
    <message>
        <source>No img folder with the calculator&apos;s pictures in:</source>
        <translation>Kein img-Ordner mit den Bildern des Rechners in:</translation>
    </message>
    <message>
        <source>Build the pictures again or reinstall the calculator</source>
        <translation>Erstellen Sie die Bilder neu oder installieren Sie den Rechner erneut</translation>
    </message>
    <message>
        <source>The setup link is damaged: it holds no setup this calculator can read</source>
        <translation>Der Link zur Aufstellung ist beschädigt: Er enthält keine Aufstellung, die dieser Rechner lesen kann</translation>
    </message>
    <message>
        <source>The setup link is too long: it has %1 characters, a setup link at most %2</source>
        <translation>Der Link zur Aufstellung ist zu lang: Er hat %1 Zeichen, ein Link zur Aufstellung höchstens %2</translation>
    </message>
    <message>
        <source>The setup link was made by a newer version of the calculator (link version %1, this one reads version %2): open it with a newer calculator</source>
        <translation>Der Link zur Aufstellung stammt von einer neueren Version des Rechners (Link-Version %1, dieser liest Version %2): Öffnen Sie ihn mit einem neueren Rechner</translation>
    </message>
    <message>
        <source>The setup is too long for a link: it needs %1 characters, a setup link at most %2. Save it as a setup file to send it</source>
        <translation>Die Aufstellung ist zu lang für einen Link: Sie braucht %1 Zeichen, ein Link zur Aufstellung höchstens %2. Speichern Sie sie als Aufstellungsdatei, um sie zu senden</translation>
    </message>
    <message>
        <source>The setup link was made by an earlier version of the calculator (link version %1, this one reads version %2), whose links cannot be checked for damage: ask its sender for a new link</source>
        <translation>Der Link zur Aufstellung stammt von einer älteren Version des Rechners (Link-Version %1, dieser liest Version %2), deren Links nicht auf Schäden geprüft werden können: Bitten Sie den Absender um einen neuen Link</translation>
    </message>
</context>
<context>
    <name>PictureTips</name>
    <message>
        <source>Wall slot %1</source>
        <translation>Mauerplatz %1</translation>
    </message>
    <message>
        <source>Gate</source>
        <translation>Tor</translation>
    </message>
    <message>
        <source>Moat</source>
        <translation>Graben</translation>
    </message>
    <message>
        <source>Melee defenders</source>
        <translation>Nahkampf-Verteidiger</translation>
    </message>
    <message>
        <source>Ranged defenders</source>
        <translation>Fernkampf-Verteidiger</translation>
    </message>
    <message>
        <source>Wave %1, melee attacker</source>
        <translation>Welle %1, Nahkampf-Angreifer</translation>
    </message>
    <message>
        <source>Wave %1, ranged attacker</source>
        <translation>Welle %1, Fernkampf-Angreifer</translation>
    </message>
    <message>
        <source>Wave %1, first siege tool</source>
        <translation>Welle %1, erstes Belagerungswerkzeug</translation>
    </message>
    <message>
        <source>Wave %1, second siege tool</source>
        <translation>Welle %1, zweites Belagerungswerkzeug</translation>
    </message>
    <message>
        <source>Wave %1, gate tool</source>
        <translation>Welle %1, Torwerkzeug</translation>
    </message>
    <message>
        <source>unknown code %1</source>
        <translation>unbekannter Code %1</translation>
    </message>
    <message>
        <source> (from custom.ini)</source>
        <translation> (aus custom.ini)</translation>
    </message>
    <message>
        <source> (your override)</source>
        <translation> (Ihr eigener Wert)</translation>
    </message>
    <message>
        <source>defence %1 against melee%2, %3 against ranged%4</source>
        <translation>Verteidigung %1 gegen Nahkampf%2, %3 gegen Fernkampf%4</translation>
    </message>
    <message>
        <source>power %1%2</source>
        <translation>Kraft %1%2</translation>
    </message>
    <message>
        <source>+%1 % wall</source>
        <translation>+%1 % Mauer</translation>
    </message>
    <message>
        <source>+%1 % ranged</source>
        <translation>+%1 % Fernkampf</translation>
    </message>
    <message>
        <source>+%1 % melee</source>
        <translation>+%1 % Nahkampf</translation>
    </message>
    <message>
        <source>+%1 % gate</source>
        <translation>+%1 % Tor</translation>
    </message>
    <message>
        <source>+%1 % moat</source>
        <translation>+%1 % Graben</translation>
    </message>
    <message>
        <source>−%1 % wall per tool</source>
        <translation>−%1 % Mauer je Werkzeug</translation>
    </message>
    <message>
        <source>−%1 % moat per tool</source>
        <translation>−%1 % Graben je Werkzeug</translation>
    </message>
    <message>
        <source>−%1 % ranged per tool</source>
        <translation>−%1 % Fernkampf je Werkzeug</translation>
    </message>
    <message>
        <source>−%1 % gate per tool</source>
        <translation>−%1 % Tor je Werkzeug</translation>
    </message>
    <message>
        <source>Right-click, the Menu key or Shift+F10 chooses; double-click or Delete clears.</source>
        <translation>Rechtsklick, Menütaste oder Umschalt+F10 wählt; Doppelklick oder Entf leert.</translation>
    </message>
    <message>
        <source>Right-click, the Menu key or Shift+F10 chooses.</source>
        <translation>Rechtsklick, Menütaste oder Umschalt+F10 wählt.</translation>
    </message>
    <message>
        <source>%1 — right-click to choose, double-click to clear</source>
        <translation>%1 — Rechtsklick zum Wählen, Doppelklick zum Leeren</translation>
    </message>
    <message>
        <source>Right-click to choose, double-click to clear</source>
        <translation>Rechtsklick zum Wählen, Doppelklick zum Leeren</translation>
    </message>
    <message>
        <source>Right-click to choose</source>
        <translation>Rechtsklick zum Wählen</translation>
    </message>
</context>
<context>
    <name>PlayerTools</name>
    <message>
        <source>&amp;Save setup...</source>
        <translation>Aufstellung &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Open setup...</source>
        <translation>Aufstellung ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Copy setup &amp;link</source>
        <translation>&amp;Link zur Aufstellung kopieren</translation>
    </message>
    <message>
        <source>&amp;Back to the previous setup</source>
        <translation>&amp;Zurück zur vorigen Aufstellung</translation>
    </message>
    <message>
        <source>Best &amp;balance</source>
        <translation>Bestes &amp;Verhältnis</translation>
    </message>
    <message>
        <source>&amp;What does it take...</source>
        <translation>&amp;Was braucht es...</translation>
    </message>
    <message>
        <source>Defence &amp;chart</source>
        <translation>Verteidigungs&amp;diagramm</translation>
    </message>
    <message>
        <source>&amp;Back to the setup before %1</source>
        <translation>&amp;Zurück zur Aufstellung vor %1</translation>
    </message>
    <message>
        <source>&amp;Forth to the next setup</source>
        <translation>&amp;Vor zur nächsten Aufstellung</translation>
    </message>
    <message>
        <source>&amp;Forth to the setup after %1</source>
        <translation>&amp;Vor zur Aufstellung nach %1</translation>
    </message>
    <message>
        <source>Save setup</source>
        <translation>Aufstellung speichern</translation>
    </message>
    <message>
        <source>Open setup</source>
        <translation>Aufstellung öffnen</translation>
    </message>
    <message>
        <source>Setups (*.ini);;All files (*)</source>
        <translation>Aufstellungen (*.ini);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>setup.ini</source>
        <translation>aufstellung.ini</translation>
    </message>
    <message>
        <source>opening %1</source>
        <translation>dem Öffnen von %1</translation>
    </message>
    <message>
        <source>Best balance</source>
        <translation>Bestes Verhältnis</translation>
    </message>
    <message>
        <source>No wave has attackers: every balance leaves all %1 defenders.</source>
        <translation>Keine Welle hat Angreifer: Jedes Verhältnis lässt alle %1 Verteidiger übrig.</translation>
    </message>
    <message>
        <source>the best balance</source>
        <translation>dem besten Verhältnis</translation>
    </message>
    <message>
        <source>The slider stands there already.</source>
        <translation>Der Schieberegler steht bereits dort.</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>What does it take</source>
        <translation>Was braucht es</translation>
    </message>
    <message>
        <source>No wave has attackers: a garrison of 1 holds.</source>
        <translation>Keine Welle hat Angreifer: Eine Besatzung von 1 hält.</translation>
    </message>
    <message>
        <source>No garrison up to %1 holds after wave %2, the last with attackers.</source>
        <translation>Keine Besatzung bis %1 hält nach Welle %2, der letzten mit Angreifern.</translation>
    </message>
    <message>
        <source>The smallest garrison that holds is %1: %2 defender left after wave %3, the last with attackers.</source>
        <translation>Die kleinste Besatzung, die hält, ist %1: %2 Verteidiger übrig nach Welle %3, der letzten mit Angreifern.</translation>
    </message>
    <message>
        <source>The smallest garrison that holds is %1: %2 defenders left after wave %3, the last with attackers.</source>
        <translation>Die kleinste Besatzung, die hält, ist %1: %2 Verteidiger übrig nach Welle %3, der letzten mit Angreifern.</translation>
    </message>
    <message>
        <source>Wave %1: not even %2 melee attackers take the wall (it has %3).</source>
        <translation>Welle %1: Nicht einmal %2 Nahkampf-Angreifer nehmen die Mauer (sie hat %3).</translation>
    </message>
    <message>
        <source>Wave %1: the wall has fallen before it.</source>
        <translation>Welle %1: Die Mauer ist schon vorher gefallen.</translation>
    </message>
    <message>
        <source>Wave %1 takes the wall without melee attackers (it has %2).</source>
        <translation>Welle %1 nimmt die Mauer ohne Nahkampf-Angreifer (sie hat %2).</translation>
    </message>
    <message>
        <source>Wave %1 takes the wall with %2 melee attacker (it has %3).</source>
        <translation>Welle %1 nimmt die Mauer mit %2 Nahkampf-Angreifer (sie hat %3).</translation>
    </message>
    <message>
        <source>Wave %1 takes the wall with %2 melee attackers (it has %3).</source>
        <translation>Welle %1 nimmt die Mauer mit %2 Nahkampf-Angreifern (sie hat %3).</translation>
    </message>
    <message>
        <source>Player &amp;tools</source>
        <translation>Spieler&amp;werkzeuge</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>The best balance is %1 % melee, %2 % ranged, with %3 defenders left after wave %4, the last with attackers.</source>
        <translation>Das beste Verhältnis ist %1 % Nahkampf, %2 % Fernkampf, mit %3 Verteidigern übrig nach Welle %4, der letzten mit Angreifern.</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 to %2 %</source>
        <translation>%1 bis %2 %</translation>
    </message>
    <message>
        <source>As many are left with %1 melee; this is the nearest.</source>
        <translation>Ebenso viele bleiben bei %1 Nahkampf übrig; dies ist das nächste.</translation>
    </message>
    <message>
        <source>## Setups, chart and balance

- **Right-click the window&apos;s background** for the menu of these tools, or press **F10** anywhere in the window (the **Menu key** or **Shift+F10** where no field, picture or slider has the focus). The menu names each tool&apos;s key.
- **Ctrl+S** saves the setup as a file, **Ctrl+O** opens one; a setup file is an options.ini, so any options.ini opens too. The menu lists the recent setups.
- **Ctrl+L** copies the setup as a link that opens it on the calculator&apos;s web page.
- **Ctrl+Z** goes back to the setup before the last open or best balance (in a field you typed in since, it first undoes the typing, and the results follow the field).
- **Ctrl+Shift+Z** goes forth again to the setup you went back from.
- **F2** shows the chart of the defence, which follows every recalculation.
- **F3** moves the slider to the best balance: the most defenders left after the last wave with attackers.
- **F4**, what does it take, names the smallest garrison that holds and, for each wave, the smallest melee attack that takes the wall.
- **F1** shows this help.

</source>
        <translation>## Aufstellungen, Diagramm und Verhältnis

- **Rechtsklick auf den Fensterhintergrund** öffnet das Menü dieser Werkzeuge, ebenso **F10** überall im Fenster (die **Menütaste** oder **Umschalt+F10**, wo kein Feld, Bild oder Schieberegler den Fokus hat). Das Menü nennt die Taste jedes Werkzeugs.
- **Strg+S** speichert die Aufstellung als Datei, **Strg+O** öffnet eine; eine Aufstellungsdatei ist eine options.ini, also öffnet sich auch jede options.ini. Das Menü nennt die zuletzt verwendeten Aufstellungen.
- **Strg+L** kopiert die Aufstellung als Link, der sie auf der Webseite des Rechners öffnet.
- **Strg+Z** kehrt zur Aufstellung vor dem letzten Öffnen oder besten Verhältnis zurück (in einem Feld, in das Sie seitdem getippt haben, macht es zuerst das Tippen rückgängig, und die Ergebnisse folgen dem Feld).
- **Strg+Umschalt+Z** geht wieder vor zu der Aufstellung, von der Sie zurückgegangen sind.
- **F2** zeigt das Diagramm der Verteidigung, das jeder Neuberechnung folgt.
- **F3** stellt den Schieberegler auf das beste Verhältnis: die meisten Verteidiger übrig nach der letzten Welle mit Angreifern.
- **F4**, was braucht es, nennt die kleinste Besatzung, die hält, und für jede Welle den kleinsten Nahkampfangriff, der die Mauer nimmt.
- **F1** zeigt diese Hilfe.

</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>The pictures&apos; credits (img/CREDITS.md) are missing.</source>
        <translation>Die Quellenangaben der Bilder (img/CREDITS.md) fehlen.</translation>
    </message>
    <message>
        <source># %1

Version %2

## How to use

- Type the castle&apos;s base values, the commander&apos;s and castellan&apos;s bonuses, the soldiers on the wall and each wave&apos;s attackers and siege tools.
- **Right-click a picture** to choose its unit, tool or equipment; **double-click** it to empty it.
- **Tab** reaches the pictures after the fields; the **Menu key** or **Shift+F10** opens the focused picture&apos;s menu, **Delete** empties it.
- **Enter**, leaving a field, a click on the window&apos;s background, the balance slider and the FRONT box recalculate all six waves.
- The balance slider splits the soldiers between melee (left) and ranged (right).
- The setup is kept in options.ini when the window closes and comes back at the next start.

</source>
        <translation># %1

Version %2

## Bedienung

- Tragen Sie die Grundwerte der Burg, die Boni von Kommandant und Kastellan, die Soldaten auf der Mauer sowie die Angreifer und Belagerungswerkzeuge jeder Welle ein.
- **Rechtsklick auf ein Bild** wählt dessen Einheit, Werkzeug oder Ausrüstung; **Doppelklick** leert es.
- **Tab** erreicht nach den Feldern die Bilder; die **Menütaste** oder **Umschalt+F10** öffnet das Menü des Bildes mit dem Fokus, **Entf** leert es.
- Die **Eingabetaste**, das Verlassen eines Feldes, ein Klick auf den Fensterhintergrund, der Schieberegler und das Feld FRONT berechnen alle sechs Wellen neu.
- Der Schieberegler teilt die Soldaten in Nahkampf (links) und Fernkampf (rechts).
- Die Aufstellung wird beim Schließen des Fensters in options.ini gespeichert und beim nächsten Start wiederhergestellt.

</translation>
    </message>
    <message>
        <source>Help: %1</source>
        <translation>Hilfe: %1</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Import options.ini</source>
        <translation>options.ini importieren</translation>
    </message>
    <message>
        <source>Import custom.ini</source>
        <translation>custom.ini importieren</translation>
    </message>
    <message>
        <source>Export options.ini</source>
        <translation>options.ini exportieren</translation>
    </message>
    <message>
        <source>Export custom.ini</source>
        <translation>custom.ini exportieren</translation>
    </message>
    <message>
        <source>Help (F1)</source>
        <translation>Hilfe (F1)</translation>
    </message>
    <message>
        <source>How to use</source>
        <translation>Bedienung</translation>
    </message>
    <message>
        <source>Type the castle&apos;s base values, the commander&apos;s and castellan&apos;s bonuses and the soldiers on the wall. Choose what each picture holds from its menu: right-click it, press and hold it on a touch screen, or Tab to it and press Enter, Space, Shift+F10 or the Menu key. Double-click a picture or press Delete on it to empty it. Enter, leaving a field, the balance slider and the FRONT box recalculate all six waves: each wave shows the defenders lost and the defenders left on the wall.</source>
        <translation>Geben Sie die Grundwerte der Burg, die Boni von Kommandant und Kastellan und die Soldaten auf der Mauer ein. Was ein Bild enthält, wählen Sie in seinem Menü: mit einem Rechtsklick, auf einem Touchscreen durch langes Drücken, oder mit Tab zum Bild und Enter, Leertaste, Umschalt+F10 oder der Menütaste. Ein Doppelklick auf ein Bild oder Entf leert es. Enter, das Verlassen eines Felds, der Schieberegler und das Kästchen FRONT berechnen alle sechs Wellen neu: jede Welle zeigt die verlorenen und die auf der Mauer verbleibenden Verteidiger.</translation>
    </message>
    <message>
        <source>The setup stays in this browser and comes back at the next visit. Export options.ini to keep it as a file or move it to the desktop calculator; Import options.ini brings a setup back.</source>
        <translation>Die Aufstellung bleibt in diesem Browser und ist beim nächsten Besuch wieder da. Exportieren Sie options.ini, um sie als Datei aufzubewahren oder in den Rechner auf dem Desktop zu bringen; options.ini importieren holt eine Aufstellung zurück.</translation>
    </message>
    <message>
        <source>Version %1.</source>
        <translation>Version %1.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Wave %1</source>
        <translation>Welle %1</translation>
    </message>
    <message>
        <source>This browser keeps no data for this page: the calculator works, but the setup will not be kept when the page closes. Export options.ini to keep it.</source>
        <translation>Dieser Browser speichert keine Daten für diese Seite: Der Rechner funktioniert, aber die Aufstellung geht verloren, wenn die Seite geschlossen wird. Exportieren Sie options.ini, um sie zu behalten.</translation>
    </message>
    <message>
        <source>The browser could not keep the setup (%1): the page goes on with it, but the next visit opens the setup last kept. Export options.ini to keep this one.</source>
        <translation>Der Browser konnte die Aufstellung nicht speichern (%1): Die Seite arbeitet damit weiter, aber beim nächsten Besuch öffnet sich die zuletzt gespeicherte Aufstellung. Exportieren Sie options.ini, um diese zu behalten.</translation>
    </message>
    <message>
        <source>A new version of the calculator is ready.</source>
        <translation>Eine neue Version des Rechners ist bereit.</translation>
    </message>
    <message>
        <source>Load it</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>its storage for this page is full</source>
        <translation>sein Speicher für diese Seite ist voll</translation>
    </message>
    <message>
        <source>Player tools (F10, or right-click the window&apos;s background) saves the setup as a file (Ctrl+S) and opens one (Ctrl+O), goes back to the setup before an open or a best balance (Ctrl+Z) and forth again (Ctrl+Shift+Z), moves the slider to the best balance (F3), names the smallest garrison that holds and the smallest attacks that take the wall (F4) and draws the chart of the defence (F2).</source>
        <translation>Spielerwerkzeuge (F10 oder Rechtsklick auf den Fensterhintergrund) speichert die Aufstellung als Datei (Strg+S) und öffnet eine (Strg+O), kehrt zur Aufstellung vor einem Öffnen oder besten Verhältnis zurück (Strg+Z) und wieder vor (Strg+Umschalt+Z), stellt den Schieberegler auf das beste Verhältnis (F3), nennt die kleinste Besatzung, die hält, und die kleinsten Angriffe, die die Mauer nehmen (F4), und zeichnet das Diagramm der Verteidigung (F2).</translation>
    </message>
    <message>
        <source>Copy link gives the page&apos;s address with the setup in it: opened on any device, it shows that setup, and the setup kept there stays until something is changed. The desktop calculator&apos;s background menu (Copy setup link) and battlecalc-cli --link give the same link.</source>
        <translation>Link kopieren gibt die Adresse der Seite mit der Aufstellung darin: auf einem beliebigen Gerät geöffnet, zeigt sie diese Aufstellung, und die dort gespeicherte Aufstellung bleibt, bis etwas geändert wird. Das Hintergrundmenü des Desktop-Rechners (Link zur Aufstellung kopieren) und battlecalc-cli --link geben denselben Link.</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Link kopieren</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>Link kopiert</translation>
    </message>
    <message>
        <source>Copy this link:</source>
        <translation>Diesen Link kopieren:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
</context>
<context>
    <name>WindowAccess</name>
    <message>
        <source>Melee %1 %, ranged %2 %</source>
        <translation>Nahkampf %1 %, Fernkampf %2 %</translation>
    </message>
    <message>
        <source>melee</source>
        <translation>Nahkampf</translation>
    </message>
    <message>
        <source>ranged</source>
        <translation>Fernkampf</translation>
    </message>
    <message>
        <source>wall</source>
        <translation>Mauer</translation>
    </message>
    <message>
        <source>moat</source>
        <translation>Graben</translation>
    </message>
    <message>
        <source>gate</source>
        <translation>Tor</translation>
    </message>
    <message>
        <source>Castle wall base value</source>
        <translation>Grundwert der Burgmauer</translation>
    </message>
    <message>
        <source>Castle moat base value</source>
        <translation>Grundwert des Burggrabens</translation>
    </message>
    <message>
        <source>Castle gate base value</source>
        <translation>Grundwert des Burgtors</translation>
    </message>
    <message>
        <source>Soldiers on the wall</source>
        <translation>Soldaten auf der Mauer</translation>
    </message>
    <message>
        <source>Commander&apos;s %1 bonus</source>
        <translation>Bonus des Kommandanten: %1</translation>
    </message>
    <message>
        <source>Castellan&apos;s %1 bonus</source>
        <translation>Bonus des Kastellans: %1</translation>
    </message>
    <message>
        <source>Wave %1, melee attackers count</source>
        <translation>Welle %1, Anzahl Nahkampf-Angreifer</translation>
    </message>
    <message>
        <source>Wave %1, ranged attackers count</source>
        <translation>Welle %1, Anzahl Fernkampf-Angreifer</translation>
    </message>
    <message>
        <source>Wave %1, first siege tools count</source>
        <translation>Welle %1, Anzahl erster Belagerungswerkzeuge</translation>
    </message>
    <message>
        <source>Wave %1, second siege tools count</source>
        <translation>Welle %1, Anzahl zweiter Belagerungswerkzeuge</translation>
    </message>
    <message>
        <source>Wave %1, gate tools count</source>
        <translation>Welle %1, Anzahl Torwerkzeuge</translation>
    </message>
    <message>
        <source>Line under wave 1&apos;s results</source>
        <translation>Linie unter den Ergebnissen von Welle 1</translation>
    </message>
    <message>
        <source>Wave %1, defenders lost: %2</source>
        <translation>Welle %1, verlorene Verteidiger: %2</translation>
    </message>
    <message>
        <source>Wave %1, defenders left: %2</source>
        <translation>Welle %1, verbleibende Verteidiger: %2</translation>
    </message>
    <message>
        <source>Wave %1, wall value: %2</source>
        <translation>Welle %1, Mauerwert: %2</translation>
    </message>
    <message>
        <source>Wave %1, ranged value: %2</source>
        <translation>Welle %1, Fernkampfwert: %2</translation>
    </message>
    <message>
        <source>Wave %1, moat value: %2</source>
        <translation>Welle %1, Grabenwert: %2</translation>
    </message>
    <message>
        <source>Wave %1, gate value: %2</source>
        <translation>Welle %1, Torwert: %2</translation>
    </message>
    <message>
        <source>Melee share: %1 %</source>
        <translation>Nahkampfanteil: %1 %</translation>
    </message>
    <message>
        <source>Ranged share: %1 %</source>
        <translation>Fernkampfanteil: %1 %</translation>
    </message>
    <message>
        <source>Melee defenders on the wall: %1</source>
        <translation>Nahkampf-Verteidiger auf der Mauer: %1</translation>
    </message>
    <message>
        <source>Ranged defenders on the wall: %1</source>
        <translation>Fernkampf-Verteidiger auf der Mauer: %1</translation>
    </message>
    <message>
        <source>A line; takes no input.</source>
        <translation>Eine Linie; nimmt keine Eingabe an.</translation>
    </message>
    <message>
        <source>Result of the last recalculation.</source>
        <translation>Ergebnis der letzten Berechnung.</translation>
    </message>
    <message>
        <source>Caption.</source>
        <translation>Überschrift.</translation>
    </message>
    <message>
        <source>Wave %1: %2</source>
        <translation>Welle %1: %2</translation>
    </message>
    <message>
        <source>Icon.</source>
        <translation>Symbol.</translation>
    </message>
    <message>
        <source>Ticked, the attack goes at the gate too and the gate&apos;s controls are shown.</source>
        <translation>Angekreuzt greift der Angriff auch das Tor an, und die Bedienelemente des Tors werden gezeigt.</translation>
    </message>
    <message>
        <source>Balance of melee and ranged defenders</source>
        <translation>Verhältnis von Nahkampf- und Fernkampf-Verteidigern</translation>
    </message>
    <message>
        <source>Left end: all melee. Each step right makes one more per cent ranged.</source>
        <translation>Linkes Ende: nur Nahkampf. Jeder Schritt nach rechts macht ein Prozent mehr Fernkampf.</translation>
    </message>
    <message>
        <source>Digits only. Enter, or leaving the field, recalculates.</source>
        <translation>Nur Ziffern. Eingabetaste oder Verlassen des Feldes rechnet neu.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The calculator stopped on an unknown error.</source>
        <translation>Der Rechner wurde durch einen unbekannten Fehler beendet.</translation>
    </message>
    <message>
        <source>The calculator is already open with the setup in %1.

Use that window, or close it before starting the calculator again.</source>
        <translation>Der Rechner ist bereits mit der Aufstellung in %1 geöffnet.

Benutzen Sie dieses Fenster, oder schließen Sie es, bevor Sie den Rechner erneut starten.</translation>
    </message>
</context>
</TS>
