// The page's interfaces, in one place: the module's exports (web/page_module.cpp) with the shape of
// each reply, the data block the writer fills into the page (web/write_page.cpp), and what the
// page's head (loader.js) gives the page's scripts (page.js, tools.js). The scripts are checked
// against it by TypeScript's checker (tests/web/tsconfig.json).

// ---- The module's replies. Every export answers in JSON, parsed by the module's `calls`.

/** A control the reply changed: an edit field's or a label's text, a label's colour (empty for the
 *  design's), a picture's file ("picture"), and whether it is shown ("image": only that). */
interface ControlChange {
  kind: 'edit' | 'label' | 'image' | 'picture';
  number: number;
  text: string;
  colour: string;
  shown: boolean;
}

/** What a handler changed, to draw: the controls, the slider, the FRONT box, the messages to show
 *  (each in the page's language, PageModule.translate). */
interface Change {
  controls: ControlChange[];
  slider: number;
  front: boolean;
  messages: string[];
}

/** A player tool's answer, titled for its box; no answer when the tool was refused. */
interface ToolAnswer extends Change {
  title: string;
  answer: string | null;
}

/** The back and forth commands' texts as the tools' menu shows them (empty for one with nowhere
 *  to go). */
interface Steps {
  back: string;
  forth: string;
}

/** The module's exports, by their names. */
interface PageCalls {
  /** A new session on the files in /settings; `locale` is the browser's language. */
  page_start(locale: string): Change;
  page_edit(field: number, text: string): Change;
  page_enter(): Change;
  page_field_left(): Change;
  page_background(): Change;
  page_slider(position: number): Change;
  page_front(checked: boolean): Change;
  /** A right click or a long press on a picture, before its menu opens. */
  page_context(image: number): Change;
  /** The choice the picture's menu marks as held; -1 for a picture without a menu. */
  page_current_choice(image: number): number;
  /** `menu` is the menu's place in the data block's menus. */
  page_menu(menu: number, choice: number): Change;
  page_double_click(image: number): Change;
  page_activated(): Change;
  /** The setup as a link's fragment, or "" when it is too long for one (`say`: the next reply says so). */
  page_link(say: boolean): string;
  page_open_link(fragment: string): Change;
  /** Why the file at `path` may not become the stored setup (or custom.ini); null when it may. */
  page_import_problem(path: string, setup: boolean): string | null;
  page_unreadable_import(name: string, reason: string): string;
  /** Every message of the calculator's catalogue, its parts marked "<1>".."<9>", as the page
   *  words it and in English; `translated` is false for those that read the same in every language. */
  page_catalogue(): { english: string; translated: boolean; text: string }[];
  /** The most an import reads of a file. */
  page_import_limit(): number;
  page_save(): Change;
  page_setup_text(): string;
  page_open_setup(path: string): Change;
  page_back(): Change;
  page_forth(): Change;
  page_steps(): Steps;
  /** Whether the undo key (`back`) or the redo key in the field `edit` (0 for none) goes to a setup
   *  step rather than to the field's own undo, which `canUndo` says may have some left. */
  page_key_goes_to_step(back: boolean, edit: number, canUndo: boolean): boolean;
  page_best_balance(): ToolAnswer;
  page_what_it_takes(): ToolAnswer;
  /** The chart of the defence as SVG. */
  page_chart(): string;
}

/** The page's module (battlecalc.js), started. */
interface PageModule {
  calls: PageCalls;
  /** Put into the module's memory, read, removed (web/page_files.cpp). */
  putFile(path: string, bytes: Uint8Array): void;
  readFile(path: string): Uint8Array | null;
  removeFile(path: string): void;
  /** How far a long search got; returning 0 stops it. */
  searchProgress?: (done: number) => number;
  /** The page's language: a text of the calculator's by its context and English, which the module
   *  words its messages and answers with; none (or an empty answer) keeps the English. */
  translate?: (context: string, english: string) => string;
}

// ---- The page's data block, written by web/write_page.cpp.

/** A popup menu's item. */
interface MenuItem {
  caption: string;
  name: string;
  picture: string;
  choice: number;
}

/** A control's accessible name: the pattern, its wave, its word, the value of a name that never
 *  changes, and the translation context. */
interface ControlNameEntry {
  pattern: string;
  wave: number;
  word: string;
  value: string;
  context: string;
}

interface PlayerCommand {
  name: string;
  text: string;
  keys: string;
}

/** What the page's head starts with (its data block "page-start"). */
interface PageStart {
  /** options.ini as the page keeps the setup of the first result it is written with. */
  firstSetup: string | null;
  /** The module's build: a first result kept by another is not shown. */
  build: string;
  /** The settings files by name, and where local storage keeps them. */
  settingsFiles: { options: string; custom: string };
  storage: { options: string; custom: string; shown: string };
  /** The page's other files. */
  files: { pageScript: string; toolsScript: string; moduleScript: string; wasm: string; wasmScript: string };
}

/** The page's data: what its head starts with and the tables its script adds from the data block
 *  "page-tables" at the page's end. */
interface PageData extends PageStart {
  menus: MenuItem[][];
  names: { [id: string]: ControlNameEntry };
  balanceShares: string;
  shareLabels: number[];
  /** Each wave's loss and left labels. */
  results: { loss: number; left: number }[];
  /** The window's German translations of the page's texts, by "context\u0004English". */
  german: { [key: string]: string };
  commands: PlayerCommand[];
  /** The tools' menu: its groups of commands, by name. */
  toolGroups: string[][];
}

// ---- What the page's head gives the page's scripts.

interface BattleCalcPage {
  data: PageData;
  /** Whether the page's texts are German. */
  german: boolean;
  /** Whether the page showed its first result before its script and module started. */
  atOnce: boolean;
  /** The kept first result the page showed at once, if it showed one. */
  shown: Change | null;
  cannotStart: string;
  wasm: Promise<WebAssembly.Module> | null;
  module: Promise<PageModule> | null;
  control(change: { kind: ControlChange['kind']; number: number }): HTMLElement | null;
  paint(changes: Change): void;
  showKept(): void;
  load(name: string): Promise<unknown>;
  begin(): void;
  /** The player's tools' script (tools.js) sets this when it loads. */
  makeTools: ((page: ToolsPage) => PlayerTools) | null;
}

/** What page.js lends the player's tools. */
interface ToolsPage {
  module: PageModule;
  run<T extends Change>(call: () => T): T;
  save(): void;
  draw(changes: Change): void;
  tr(context: string, text: string): string;
  pending: string[];
  showNextMessage(): void;
  putChosen(chosen: File, folder: string): Promise<string | null>;
  offer(bytes: Uint8Array | string, name: string): void;
  placeMenu(shown: HTMLElement, x: number, y: number): void;
  menuKeys(keyed: HTMLElement, close: () => void): void;
  commandText(name: string): string;
  win: HTMLElement;
  toolsButton: HTMLElement;
}

interface PlayerTools {
  use(name: string, at?: Element | MouseEvent | null): void;
  takes(name: string): boolean;
}

declare var battleCalcPage: BattleCalcPage;
/** The module's factory (battlecalc.js). */
declare function BattleCalc(settings: {
  instantiateWasm(imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void): WebAssembly.Exports;
}): PageModule;
/** The module's WebAssembly as base64, for a page opened from a folder (battlecalc-wasm.js). */
declare var BattleCalcWasm64: string;
