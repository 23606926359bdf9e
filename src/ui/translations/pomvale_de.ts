<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
  <context>
    <name>CoreTexts</name>
    <message>
      <source>Convert double wide tarmac paths to roads</source>
      <translation>Doppelt breite Asphaltwege zu Straßen</translation>
    </message>
    <message>
      <source>Convert Sphinx to house</source>
      <translation>Sphinx in ein Haus umwandeln</translation>
    </message>
    <message>
      <source>Convert mine shaft to house</source>
      <translation>Minenschacht in ein Haus umwandeln</translation>
    </message>
    <message>
      <source>Repair Vandalized objects</source>
      <translation>Beschädigte Objekte reparieren</translation>
    </message>
    <message>
      <source>Convert Fences</source>
      <translation>Zäune umwandeln</translation>
    </message>
    <message>
      <source>Water Table</source>
      <translation>Wasserstand</translation>
    </message>
    <message>
      <source>Make Underground</source>
      <translation>Unter die Erde</translation>
    </message>
    <message>
      <source>mesh fence</source>
      <translation>Maschendrahtzaun</translation>
    </message>
    <message>
      <source>hedge</source>
      <translation>Hecke</translation>
    </message>
    <message>
      <source>white railing</source>
      <translation>weißes Geländer</translation>
    </message>
    <message>
      <source>wood panel fence</source>
      <translation>Holzplankenzaun</translation>
    </message>
    <message>
      <source>barb wire fence</source>
      <translation>Stacheldrahtzaun</translation>
    </message>
    <message>
      <source>railing</source>
      <translation>Geländer</translation>
    </message>
    <message>
      <source>brick wall</source>
      <translation>Ziegelmauer</translation>
    </message>
    <message>
      <source>stone wall</source>
      <translation>Steinmauer</translation>
    </message>
    <message>
      <source>conifer hedge</source>
      <translation>Nadelbaumhecke</translation>
    </message>
    <message>
      <source>%1 with gate</source>
      <translation>%1 mit Tor</translation>
    </message>
    <message>
      <source>fence type %1</source>
      <translation>Zauntyp %1</translation>
    </message>
    <message>
      <source>There are unsaved edits. Do you want to abandon them and load a new file?</source>
      <translation>Es gibt ungespeicherte Änderungen. Wollen Sie sie verwerfen und eine neue Datei laden?</translation>
    </message>
    <message>
      <source>There are unsaved edits. Do you want to abandon them?</source>
      <translation>Es gibt ungespeicherte Änderungen. Wollen Sie sie verwerfen?</translation>
    </message>
    <message>
      <source>Message Box</source>
      <translation>Meldung</translation>
    </message>
    <message>
      <source>Decoding</source>
      <translation>Entpacken</translation>
    </message>
    <message>
      <source>Encoding</source>
      <translation>Packen</translation>
    </message>
    <message>
      <source>Modifying</source>
      <translation>Ändern</translation>
    </message>
    <message>
      <source>Undo</source>
      <translation>Rückgängig</translation>
    </message>
    <message>
      <source>Redo</source>
      <translation>Wiederholen</translation>
    </message>
    <message>
      <source>Undo %1</source>
      <translation>Rückgängig: %1</translation>
    </message>
    <message>
      <source>Redo %1</source>
      <translation>Wiederholen: %1</translation>
    </message>
    <message>
      <source>Cannot open file %1</source>
      <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
      <source>Cannot create file %1</source>
      <translation>Die Datei %1 kann nicht angelegt werden</translation>
    </message>
    <message>
      <source>Cannot load "%1". Not a valid file for this program!</source>
      <translation>„%1“ kann nicht geladen werden. Keine gültige Datei für dieses Programm!</translation>
    </message>
    <message>
      <source>Cannot load "%1". At more than 64 MB it is far too large to be a saved game.</source>
      <translation>„%1“ kann nicht geladen werden. Mit mehr als 64 MB ist sie viel zu groß für einen Spielstand.</translation>
    </message>
    <message>
      <source>Cannot load "%1". It unpacks to more than 64 MB, far more than any saved game.</source>
      <translation>„%1“ kann nicht geladen werden. Entpackt wäre sie größer als 64 MB, weit mehr als jeder Spielstand.</translation>
    </message>
    <message>
      <source>Cannot load "%1". Its park map ends before the last tile.</source>
      <translation>„%1“ kann nicht geladen werden. Ihre Parkkarte endet vor dem letzten Feld.</translation>
    </message>
    <message>
      <source>Cannot load "%1". Its park map has more than 64 elements on the tile at row %2, column %3.</source>
      <translation>„%1“ kann nicht geladen werden. Ihre Parkkarte hat auf dem Feld in Zeile %2, Spalte %3 mehr als 64 Elemente.</translation>
    </message>
    <message>
      <source>Cannot load "%1". It ends before its ride table.</source>
      <translation>„%1“ kann nicht geladen werden. Sie endet vor ihrer Tabelle der Fahrgeschäfte.</translation>
    </message>
    <message>
      <source>Cannot open file %1: %2</source>
      <translation>Die Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
      <source>Cannot create file %1: %2</source>
      <translation>Die Datei %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
      <source>Saved %1, but cannot keep the replaced file as %2: %3</source>
      <translation>%1 gespeichert, aber die ersetzte Datei kann nicht als %2 behalten werden: %3</translation>
    </message>
    <message>
      <source>Saved %1, but cannot keep the replaced file as %2</source>
      <translation>%1 gespeichert, aber die ersetzte Datei kann nicht als %2 behalten werden</translation>
    </message>
    <message>
      <source>Cannot keep the replaced file as %1: %2</source>
      <translation>Die ersetzte Datei kann nicht als %1 behalten werden: %2</translation>
    </message>
    <message>
      <source>Cannot keep the replaced file as %1</source>
      <translation>Die ersetzte Datei kann nicht als %1 behalten werden</translation>
    </message>
    <message>
      <source>Cannot save %1: packed, it would be larger than 64 MB, too large to be opened as a saved game.</source>
      <translation>%1 kann nicht gespeichert werden: gepackt wäre sie größer als 64 MB, zu groß, um als Spielstand geöffnet zu werden.</translation>
    </message>
    <message>
      <source>Cannot encode %1: at more than 64 MB it is larger than any saved game's image.</source>
      <translation>%1 kann nicht gepackt werden: mit mehr als 64 MB ist das Abbild größer als das jedes Spielstands.</translation>
    </message>
  </context>
  <context>
    <name>HoverTexts</name>
    <message>
      <source>ride %1</source>
      <translation>Fahrgeschäft %1</translation>
    </message>
    <message>
      <source>surface, height %1, water %2</source>
      <translation>Boden, Höhe %1, Wasser %2</translation>
    </message>
    <message>
      <source>surface, height %1</source>
      <translation>Boden, Höhe %1</translation>
    </message>
    <message>
      <source>road, height %1</source>
      <translation>Straße, Höhe %1</translation>
    </message>
    <message>
      <source>tarmac path, height %1, vandalised</source>
      <translation>Asphaltweg, Höhe %1, beschädigt</translation>
    </message>
    <message>
      <source>tarmac path, height %1</source>
      <translation>Asphaltweg, Höhe %1</translation>
    </message>
    <message>
      <source>path type %1, height %2, vandalised</source>
      <translation>Wegtyp %1, Höhe %2, beschädigt</translation>
    </message>
    <message>
      <source>path type %1, height %2</source>
      <translation>Wegtyp %1, Höhe %2</translation>
    </message>
    <message>
      <source>track of %1, height %2</source>
      <translation>Strecke von %1, Höhe %2</translation>
    </message>
    <message>
      <source>entrance of %1, height %2</source>
      <translation>Eingang von %1, Höhe %2</translation>
    </message>
    <message>
      <source>exit of %1, height %2</source>
      <translation>Ausgang von %1, Höhe %2</translation>
    </message>
    <message>
      <source>entrance element, height %1</source>
      <translation>Eingangselement, Höhe %1</translation>
    </message>
    <message>
      <source>fence: %1</source>
      <translation>Zaun: %1</translation>
    </message>
    <message>
      <source>Sphinx, height %1</source>
      <translation>Sphinx, Höhe %1</translation>
    </message>
    <message>
      <source>mine shaft, height %1</source>
      <translation>Minenschacht, Höhe %1</translation>
    </message>
    <message>
      <source>large scenery %1, height %2</source>
      <translation>Großes Objekt %1, Höhe %2</translation>
    </message>
    <message>
      <source>element type %1, height %2</source>
      <translation>Elementtyp %1, Höhe %2</translation>
    </message>
    <message>
      <source>and %1 more</source>
      <translation>und %1 weitere</translation>
    </message>
    <message>
      <source>Tile %1, %2: %3</source>
      <translation>Feld %1, %2: %3</translation>
    </message>
  </context>
  <context>
    <name>pomvale::MapLegend</name>
    <message>
      <source>Land, darker is lower</source>
      <translation>Land, dunkler ist tiefer</translation>
    </message>
    <message>
      <source>Water</source>
      <translation>Wasser</translation>
    </message>
    <message>
      <source>Path</source>
      <translation>Weg</translation>
    </message>
    <message>
      <source>Road</source>
      <translation>Straße</translation>
    </message>
    <message>
      <source>Large scenery</source>
      <translation>Große Objekte</translation>
    </message>
    <message>
      <source>Ride track</source>
      <translation>Strecke</translation>
    </message>
    <message>
      <source>Ride entrance</source>
      <translation>Eingang</translation>
    </message>
    <message>
      <source>Ride exit</source>
      <translation>Ausgang</translation>
    </message>
    <message>
      <source>Fence</source>
      <translation>Zaun</translation>
    </message>
    <message>
      <source>Chosen ride</source>
      <translation>Gewähltes Fahrgeschäft</translation>
    </message>
    <message>
      <source>Other rides</source>
      <translation>Andere Fahrgeschäfte</translation>
    </message>
    <message>
      <source>Would flood</source>
      <translation>Würde überflutet</translation>
    </message>
  </context>
  <context>
    <name>pomvale::ParkMapWindow</name>
    <message>
      <source>No park loaded</source>
      <translation>Kein Park geladen</translation>
    </message>
    <message>
      <source>Point at a tile to see what it holds.</source>
      <translation>Zeigen Sie auf ein Feld, um zu sehen, was darauf steht.</translation>
    </message>
    <message>
      <source>Park Map</source>
      <translation>Parkkarte</translation>
    </message>
    <message>
      <source>Park map</source>
      <translation>Parkkarte</translation>
    </message>
    <message>
      <source>A picture of the park seen from above; the text below it names what the tile under the mouse holds</source>
      <translation>Der Park von oben gesehen; der Text darunter nennt, was auf dem Feld unter der Maus steht</translation>
    </message>
    <message>
      <source>Legend</source>
      <translation>Legende</translation>
    </message>
    <message>
      <source>What each colour of the map stands for</source>
      <translation>Wofür jede Farbe der Karte steht</translation>
    </message>
    <message>
      <source>Tile under the mouse</source>
      <translation>Feld unter der Maus</translation>
    </message>
    <message>
      <source>Show &amp;flood preview</source>
      <translation>Über&amp;flutung vorab zeigen</translation>
    </message>
    <message>
      <source>Shows, striped, the land that Water Table would flood at the chosen level</source>
      <translation>Zeigt gestreift das Land, das Wasserstand bei der gewählten Höhe fluten würde</translation>
    </message>
    <message>
      <source>Flood preview</source>
      <translation>Vorschau der Überflutung</translation>
    </message>
    <message>
      <source>Last edit</source>
      <translation>Letzte Änderung</translation>
    </message>
    <message>
      <source>Flood preview switched off</source>
      <translation>Vorschau der Überflutung ausgeschaltet</translation>
    </message>
    <message>
      <source>Preview: water level %1 floods 1 tile</source>
      <translation>Vorschau: Wasserstand %1 flutet 1 Feld</translation>
    </message>
    <message>
      <source>Preview: water level %1 floods %2 tiles</source>
      <translation>Vorschau: Wasserstand %1 flutet %2 Felder</translation>
    </message>
  </context>
  <context>
    <name>pomvale::TAboutBox</name>
    <message>
      <source>Pomvale is a utility for Quillstone, the commercial theme-park game made by the game's maker and sold by its publisher.  </source>
      <translation>Pomvale ist ein Hilfsprogramm für Quillstone, das kommerzielle Freizeitpark-Spiel vom Hersteller des Spiels, vertrieben von seinem Verleger.  </translation>
    </message>
    <message>
      <source>Pomvale is in no way affiliated with or recognised by the game's maker or its publisher.  </source>
      <translation>Pomvale steht in keiner Verbindung zum Hersteller oder Verleger des Spiels und wird von ihnen nicht anerkannt.  </translation>
    </message>
    <message>
      <source>This program allows the user to make some changes to the scenery elements in a saved game.  </source>
      <translation>Mit diesem Programm lassen sich einige Landschaftselemente in einem Spielstand ändern.  </translation>
    </message>
    <message>
      <source>This program can be used with games saved from the original Quillstone or the expansion pack.  </source>
      <translation>Das Programm kann mit Spielständen des ursprünglichen Quillstone und seiner Erweiterung verwendet werden.  </translation>
    </message>
    <message>
      <source>The picture above is our own artwork, drawn by this program from a generated park map; none of the game's graphics are used.  </source>
      <translation>Das Bild oben ist unser eigenes, von diesem Programm aus einer erzeugten Parkkarte gezeichnet; es verwendet keine Grafiken des Spiels.  </translation>
    </message>
    <message>
      <source> About Pomvale</source>
      <translation> Über Pomvale</translation>
    </message>
    <message>
      <source>A park seen from above</source>
      <translation>Ein Park von oben</translation>
    </message>
    <message>
      <source>Version %1</source>
      <translation>Version %1</translation>
    </message>
    <message>
      <source>Copyright 2026</source>
      <translation>Copyright 2026</translation>
    </message>
    <message>
      <source>Pomvale developers</source>
      <translation>Die Pomvale-Entwickler</translation>
    </message>
    <message>
      <source>About this program</source>
      <translation>Über dieses Programm</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
  </context>
  <context>
    <name>pomvale::TMainForm</name>
    <message>
      <source>&amp;File</source>
      <translation>&amp;Datei</translation>
    </message>
    <message>
      <source>&amp;Open...</source>
      <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
      <source>Open a file</source>
      <translation>Datei öffnen</translation>
    </message>
    <message>
      <source>&amp;Save...</source>
      <translation>&amp;Speichern...</translation>
    </message>
    <message>
      <source>Save current file</source>
      <translation>Datei speichern</translation>
    </message>
    <message>
      <source>Open &amp;Recent</source>
      <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
      <source>Open a recent file</source>
      <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
      <source>E&amp;xit</source>
      <translation>&amp;Beenden</translation>
    </message>
    <message>
      <source>Exit application</source>
      <translation>Beenden</translation>
    </message>
    <message>
      <source>&amp;Help</source>
      <translation>&amp;Hilfe</translation>
    </message>
    <message>
      <source>&amp;About...</source>
      <translation>Ü&amp;ber...</translation>
    </message>
    <message>
      <source>General info</source>
      <translation>Allgemeines</translation>
    </message>
    <message>
      <source>&amp;Edit</source>
      <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
      <source>Undo the last edit</source>
      <translation>Rückgängig</translation>
    </message>
    <message>
      <source>Redo undone edit</source>
      <translation>Wiederholen</translation>
    </message>
    <message>
      <source>Convert &amp;Fences</source>
      <translation>&amp;Zäune umwandeln</translation>
    </message>
    <message>
      <source>Convert Fences</source>
      <translation>Zäune umwandeln</translation>
    </message>
    <message>
      <source>&amp;View</source>
      <translation>&amp;Ansicht</translation>
    </message>
    <message>
      <source>&amp;Park Map</source>
      <translation>&amp;Parkkarte</translation>
    </message>
    <message>
      <source>Show park map</source>
      <translation>Parkkarte zeigen</translation>
    </message>
    <message>
      <source>Quillstone saved game</source>
      <translation>Quillstone-Spielstand</translation>
    </message>
    <message>
      <source>All Files</source>
      <translation>Alle Dateien</translation>
    </message>
    <message>
      <source>Quillstone save games</source>
      <translation>Quillstone-Spielstände</translation>
    </message>
    <message>
      <source>Open|Open a file</source>
      <translation>Öffnen|Datei öffnen</translation>
    </message>
    <message>
      <source>Save|Save current file</source>
      <translation>Speichern|Datei speichern</translation>
    </message>
    <message>
      <source>Exit|Exit application</source>
      <translation>Beenden|Beenden</translation>
    </message>
    <message>
      <source>Peeps</source>
      <translation>Besucher</translation>
    </message>
    <message>
      <source>Rides</source>
      <translation>Fahrgeschäfte</translation>
    </message>
    <message>
      <source>Scenery</source>
      <translation>Landschaft</translation>
    </message>
    <message>
      <source>Include Entrance</source>
      <translation>Mit Eingang</translation>
    </message>
    <message>
      <source>Include Exit</source>
      <translation>Mit Ausgang</translation>
    </message>
    <message>
      <source>Tool bar</source>
      <translation>Werkzeugleiste</translation>
    </message>
    <message>
      <source>Open, save and exit</source>
      <translation>Öffnen, speichern und beenden</translation>
    </message>
    <message>
      <source>Open</source>
      <translation>Öffnen</translation>
    </message>
    <message>
      <source>Open a saved game</source>
      <translation>Einen Spielstand öffnen</translation>
    </message>
    <message>
      <source>Save</source>
      <translation>Speichern</translation>
    </message>
    <message>
      <source>Save the current file</source>
      <translation>Die aktuelle Datei speichern</translation>
    </message>
    <message>
      <source>Exit</source>
      <translation>Beenden</translation>
    </message>
    <message>
      <source>Exit the program</source>
      <translation>Das Programm beenden</translation>
    </message>
    <message>
      <source>Edit pages</source>
      <translation>Bearbeitungsseiten</translation>
    </message>
    <message>
      <source>Peeps, Rides and Scenery</source>
      <translation>Besucher, Fahrgeschäfte und Landschaft</translation>
    </message>
    <message>
      <source>Ride</source>
      <translation>Fahrgeschäft</translation>
    </message>
    <message>
      <source>The ride that Make Underground buries</source>
      <translation>Das Fahrgeschäft, das „Unter die Erde“ vergräbt</translation>
    </message>
    <message>
      <source>Raise the land over the chosen ride</source>
      <translation>Hebt das Land über dem gewählten Fahrgeschäft an</translation>
    </message>
    <message>
      <source>Bury the ride's entrance with it</source>
      <translation>Den Eingang des Fahrgeschäfts mit vergraben</translation>
    </message>
    <message>
      <source>Bury the ride's exit with it</source>
      <translation>Den Ausgang des Fahrgeschäfts mit vergraben</translation>
    </message>
    <message>
      <source>Every double-wide tarmac path becomes a road; once per opened file</source>
      <translation>Jeder doppelt breite Asphaltweg wird zur Straße; einmal je geöffneter Datei</translation>
    </message>
    <message>
      <source>The Sphinx becomes a house; once per opened file</source>
      <translation>Die Sphinx wird zum Haus; einmal je geöffneter Datei</translation>
    </message>
    <message>
      <source>The mine shaft becomes a house; once per opened file</source>
      <translation>Der Minenschacht wird zum Haus; einmal je geöffneter Datei</translation>
    </message>
    <message>
      <source>Vandalised objects on paths are repaired; once per opened file</source>
      <translation>Beschädigte Objekte an Wegen werden repariert; einmal je geöffneter Datei</translation>
    </message>
    <message>
      <source>Fence to convert</source>
      <translation>Umzuwandelnder Zaun</translation>
    </message>
    <message>
      <source>The plain fence type that Convert Fences replaces</source>
      <translation>Der einfache Zauntyp, den „Zäune umwandeln“ ersetzt</translation>
    </message>
    <message>
      <source>Every fence of the type on the left becomes the gated type on the right</source>
      <translation>Jeder Zaun vom Typ links wird zum Typ mit Tor rechts</translation>
    </message>
    <message>
      <source>Gated fence</source>
      <translation>Zaun mit Tor</translation>
    </message>
    <message>
      <source>The gated fence type it becomes</source>
      <translation>Der Zauntyp mit Tor, zu dem er wird</translation>
    </message>
    <message>
      <source>Water level</source>
      <translation>Wasserhöhe</translation>
    </message>
    <message>
      <source>The level that Water Table floods the low land to, 0 to 28</source>
      <translation>Die Höhe, bis zu der „Wasserstand“ das tiefe Land flutet, 0 bis 28</translation>
    </message>
    <message>
      <source>Water on all land below the chosen level; other land is drained</source>
      <translation>Wasser auf allem Land unter der gewählten Höhe; anderes Land wird trockengelegt</translation>
    </message>
    <message>
      <source>Status</source>
      <translation>Status</translation>
    </message>
    <message>
      <source>%1: 1 element changed</source>
      <translation>%1: 1 Element geändert</translation>
    </message>
    <message>
      <source>%1: %2 elements changed</source>
      <translation>%1: %2 Elemente geändert</translation>
    </message>
    <message>
      <source>&amp;Keep Backups</source>
      <translation>Sicherungen &amp;behalten</translation>
    </message>
    <message>
      <source>Keep old saves</source>
      <translation>Alte behalten</translation>
    </message>
  </context>
</TS>