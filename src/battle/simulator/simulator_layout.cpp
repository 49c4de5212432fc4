// The simulator's screens as built-in controls, laid out for a portrait canvas 720 wide: a developer's tool, plain
// and large enough to touch.

#include "battle/simulator/simulator_screens.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/ui_controls.h"
#include "engine/ui/controls/ui_dropdown.h"
#include "engine/ui/controls/ui_input_field.h"
#include "engine/ui/layer/ui_canvas.h"
#include "engine/ui/layer/ui_rect.h"
#include "engine/ui/layer/ui_shape.h"
#include "engine/ui/layer/ui_text.h"

namespace dusk::battle::simulator {
namespace {

// Positions and sizes below are in canvas units. A hero row is `kWidth - 2 * kMargin` wide, so 720
// - 48 = 672.
constexpr float kWidth = 720;
constexpr float kMargin = 24;
constexpr float kLine = 52;
// Each colour is read from its hex text and dereferenced without a check, so a changed literal
// must stay a well-formed colour.
const Color kPanel = *Color::FromHex("#221A55");
const Color kButton = *Color::FromHex("#F5B041");
const Color kField = *Color::FromHex("#F4F1FF");
const Color kInk = *Color::FromHex("#2A1F12");
const Color kPaper = *Color::FromHex("#FFF6E0");
const Color kNote = *Color::FromHex("#B9B0E8");
const Color kHint = *Color::FromHex("#8A80B8");
const Color kTick = *Color::FromHex("#3FA34D");
const Color kBackdrop = *Color::FromHex("#15123A");

/// A rectangle `w` × `h` whose upper left corner lies `x` right of and `y` below that of its parent.
Ref<SceneObject> Box(Transform& parent, const std::string& name, float x, float y, float w, float h) {
  const Ref<SceneObject> object = SceneObject::Create(name, parent);
  UiRect& rect = UiRect::Of(*object);
  // Both anchors and the pivot sit at the parent's upper left corner. With the two anchors
  // together the rectangle doesn't stretch, so the size delta is its plain width and height.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  // Callers count `y` downwards while the rectangle's own axis points up, hence the sign: `y` =
  // 120 is stored as -120.
  rect.SetAnchoredPosition({x, -y});
  rect.SetSizeDelta({w, h});
  return object;
}

/// Fills its parent.
Ref<SceneObject> Layer(Transform& parent, const std::string& name) {
  const Ref<SceneObject> object = SceneObject::Create(name, parent);
  UiRect::Of(*object).Stretch();
  return object;
}

// Returns the shape so that the caller can go on adjusting it: `Toggle` stops two of its shapes
// from catching the pointer and hands one of them on as the check mark.
Ref<UiShape> Fill(SceneObject& object, Color color, float radius) {
  const Ref<UiShape> shape = object.AddComponent<UiShape>();
  shape->color = color;
  shape->radius = radius;
  return shape;
}

Ref<UiText> Text(SceneObject& object, const std::string& text, float size, Color color, TextAlign align) {
  const Ref<UiText> label = object.AddComponent<UiText>();
  label->SetText(text);
  label->font_size = size;
  label->color = color;
  label->align = align;
  label->vertical_align = TextVerticalAlign::Middle;
  // A title too long for its box stays on one line and gets smaller instead of breaking into a
  // second line.
  label->wrap = false;
  label->shrink = true;
  // Texts lie on top of buttons, toggles and fields. If they caught the pointer, a press on a
  // button's title would stop at the text and not reach the button.
  label->catches_pointer = false;
  return label;
}

Ref<UiText> Label(Transform& parent, const std::string& name, const std::string& text, float x, float y, float w,
                  float h = kLine, float size = 26, Color color = kPaper, TextAlign align = TextAlign::Left) {
  return Text(*Box(parent, name, x, y, w, h), text, size, color, align);
}

// The fill goes on the button's own object and the title on a child. `SelectTab` looks for the
// graphic on the tab's own object and recolours it, so the title must not share that object. The
// scene keeps the button alive; the caller gets a weak reference.
Weak<UiButton> Button(Transform& parent, const std::string& name, const std::string& title, float x, float y, float w,
                      float h = kLine) {
  const Ref<SceneObject> object = Box(parent, name, x, y, w, h);
  Fill(*object, kButton, 14);
  const Ref<UiButton> button = object->AddComponent<UiButton>();
  Text(*Layer(object->GetTransform(), "Title"), title, 26, kInk, TextAlign::Center);
  return button;
}

/// An input field; a `hint` stands in it, paler, while it is empty.
Weak<UiInputField> Field(Transform& parent, const std::string& name, float x, float y, float w, float h = kLine,
                         const std::string& hint = "") {
  const Ref<SceneObject> object = Box(parent, name, x, y, w, h);
  Fill(*object, kField, 8);
  // Clips what lies inside to the field's box, so that a long entry doesn't run over its
  // neighbours.
  object->AddComponent<UiClip>();
  const Ref<UiInputField> field = object->AddComponent<UiInputField>();
  if (!hint.empty()) {
    const Ref<SceneObject> shown = Layer(object->GetTransform(), "Hint");
    // On a stretched rectangle the size delta is the difference from the parent: -16 leaves 8 free
    // on either side, so a field 120 wide has 104 for its text.
    UiRect::Of(*shown).SetSizeDelta({-16, 0});
    field->placeholder = Text(*shown, hint, 22, kHint, TextAlign::Left);
  }
  const Ref<SceneObject> text = Layer(object->GetTransform(), "Text");
  UiRect::Of(*text).SetSizeDelta({-16, 0});
  // Starts empty. The panels fill it later through `Show`, which doesn't raise the field's edit
  // events.
  field->text_component = Text(*text, "", 26, kInk, TextAlign::Left);
  return field;
}

/// A setting of a batch: its label on the left of line `y`, its field `w` wide on the right.
Weak<UiInputField> Setting(Transform& parent, const std::string& name, const std::string& label,
                           const std::string& field, float y, float w) {
  // The label runs from 24 to 444 and the field starts at 480, so the widest field in use, 200,
  // ends at 680 and stays inside the canvas.
  Label(parent, name, label, kMargin, y, 420);
  return Field(parent, field, 480, y, w);
}

/// A caption above a control of the same width.
void Caption(Transform& parent, const std::string& text, float x, float y, float w) {
  // The caption is 22 high, and `HeroRow` places its controls exactly that far below it. Change
  // the two together.
  Label(parent, text + "Caption", text, x, y, w, 22, 18, kNote);
}

Weak<UiToggle> Toggle(Transform& parent, const std::string& name, const std::string& title, float x, float y, float w) {
  const Ref<SceneObject> object = Box(parent, name, x, y, w, kLine);
  // An invisible fill over the whole width lets a press on the title or on the gap count as well
  // as one on the small box.
  Fill(*object, Color::Clear(), 0);
  const Ref<UiToggle> toggle = object->AddComponent<UiToggle>();
  // Centred in the line: a box 40 high in a line of 52 leaves 6 above and below. The mark inside
  // is centred the same way, 24 in 40 with 8 around it.
  const Ref<SceneObject> box = Box(object->GetTransform(), "Box", 0, 6, 40, 40);
  Fill(*box, kField, 8)->catches_pointer = false;
  const Ref<SceneObject> mark = Box(box->GetTransform(), "Checkmark", 8, 8, 24, 24);
  const Ref<UiShape> tick = Fill(*mark, kTick, 5);
  tick->catches_pointer = false;
  toggle->checkmark = tick;
  // The title starts 16 to the right of the box, and the toggle's width shrinks by the same 56:
  // 230 leaves 174 for the text.
  Label(object->GetTransform(), "Title", title, 56, 0, w - 56);
  return toggle;
}

// The order of the titles fixes the index that the panels' click handlers and `SelectTab` use, so
// a new tab in the middle shifts the meaning of those after it. With `w` = 166 the tabs start at
// 24, 200 and 376, and the last ends at 542, just before the Quit button at 556.
std::vector<Weak<UiButton>> Tabs(Transform& parent, const std::vector<std::string>& titles, float y, float w) {
  std::vector<Weak<UiButton>> tabs;
  for (size_t i = 0; i < titles.size(); ++i) {
    const Weak<UiButton> tab =
        Button(parent, "Tab" + std::to_string(i), titles[i], kMargin + static_cast<float>(i) * (w + 10), y, w);
    tab->disabled_tint = Color::White();  // the chosen tab shows its green as it is
    tabs.push_back(tab);
  }
  return tabs;
}

/// Two lines of captioned cells. Its list of unit kinds is made later, to be drawn over every row.
Ref<ItemHero> HeroRow(Transform& parent, int index, float y) {
  const Ref<SceneObject> object = Box(parent, "Hero" + std::to_string(index), kMargin, y, kWidth - 2 * kMargin, 140);
  Transform& row = object->GetTransform();
  const Ref<ItemHero> item = object->AddComponent<ItemHero>();
  // Writes the caption and returns where the control under it begins. The first line's controls go
  // from 22 to 74, where the second line's captions start; the second line's go from 96 to 148,
  // short of the next row 154 further down.
  const auto cell = [&row](const std::string& caption, float x, float top, float w) {
    Caption(row, caption, x, top, w);
    return top + 22;
  };
  // One result serves the whole line, since its cells share the same top. It is taken again at the
  // start of the second line.
  float top = cell("Star id", 0, 0, 130);
  item->IntputID = Field(row, "Id", 0, top, 130);
  cell("Hero", 142, 0, 230);
  item->TextName = Label(row, "Name", "", 142, top, 230);
  cell("Star", 384, 0, 90);
  item->TextStar = Label(row, "Star", "", 384, top, 90);
  cell("Lead", 486, 0, 120);
  item->TextUnitNum = Label(row, "Lead", "", 486, top, 120);
  top = cell("Level", 0, 74, 90);
  item->InputLv = Field(row, "Level", 0, top, 90);
  cell("Skill", 102, 74, 90);
  item->InputSkillLv = Field(row, "Skill", 102, top, 90);
  cell("Tattoo", 204, 74, 90);
  item->InputTatoo = Field(row, "Tattoo", 204, top, 90);
  cell("Units", 306, 74, 110);
  item->InputUnit = Field(row, "Units", 306, top, 110);
  cell("Unit kind", 428, 74, 244);
  const Ref<SceneObject> kinds = Box(row, "UnitKind", 428, top, 244, kLine);
  Fill(*kinds, kField, 8);
  // The twenty kinds, two to a line across the screen, below the row or above it near the foot of the screen.
  const Ref<UiDropdown> list = kinds->AddComponent<UiDropdown>();
  // The caption is empty here because `ItemHero` writes it, through `ShowUnitKind`, once the row
  // starts or gets a hero.
  list->caption_text = Text(*Layer(kinds->GetTransform(), "Caption"), "", 22, kInk, TextAlign::Center);
  // Twenty kinds in two columns make ten lines of 52, a list 520 high, with 360 for each name.
  list->columns = 2;
  list->list_width = kWidth;
  list->item_height = kLine;
  list->opens_above_near_edge = true;
  list->list_color = kPanel;
  list->item_text_color = kPaper;
  item->TextUnitType = list;
  return item;
}

Ref<PanelSelectHero> SelectHeroPanel(Transform& parent, float y) {
  // The panel reaches from `y` to the foot of a canvas 1280 high: 1010 high when it starts at 270,
  // and 1080 at 200.
  const Ref<SceneObject> object = Box(parent, "PanelSelectHero", 0, y, kWidth, 1280 - y);
  const Ref<PanelSelectHero> panel = object->AddComponent<PanelSelectHero>();
  Transform& at = object->GetTransform();
  Label(at, "HeroNumber", "Heroes", kMargin, 0, 110);
  // Drawing at random needs a number of heroes: the field says so while it is empty.
  panel->_inputHeroNum = Field(at, "InputHeroNum", 140, 0, 80, kLine, "1-5");
  panel->_toggleFetter = Toggle(at, "Fetter", "Team bonds", 240, 0, 230);
  panel->_btnSave = Button(at, "Save", "Save", 556, 0, 140);
  Label(at, "Power", "Power", kMargin, 62, 110, kLine, 22, kNote);
  panel->_textPowerAll = Label(at, "PowerAll", "0", 140, 62, 120, kLine, 22, kNote);
  panel->_textPowerUnit = Label(at, "PowerUnit", "0", 270, 62, 120, kLine, 22, kNote);
  panel->_textPowerHero = Label(at, "PowerHero", "0", 400, 62, 120, kLine, 22, kNote);
  // The position in `Heros` is the hero's position in the troop, so the rows must be pushed from
  // top to bottom. Row 0 starts at 124 and row 1 at 278. All of them exist from the start; the
  // panel shows as many as the troop has heroes.
  for (int i = 0; i < PanelSelectHero::kMaxHeroes; ++i)
    panel->Heros.push_back(HeroRow(at, i, 124 + static_cast<float>(i) * 154));
  return panel;
}

// Two layers fill the same area: the entry with its two buttons, and the set-up with its tabs. The
// click handlers of `PanelSimple` show one and hide the other.
Ref<PanelSimple> SimplePanel(Transform& parent) {
  const Ref<SceneObject> object = Layer(parent, "PanelSimple");
  const Ref<PanelSimple> panel = object->AddComponent<PanelSimple>();
  Transform& at = object->GetTransform();
  const Ref<SceneObject> entry = Layer(at, "Entry");
  panel->Entry = entry;
  panel->BtnDiy = Button(entry->GetTransform(), "BtnDiy", "Compose two troops", 160, 420, 400, 72);
  panel->BtnBackToEntry = Button(entry->GetTransform(), "BtnBackToEntry", "Back", 160, 520, 400, 72);

  const Ref<SceneObject> cfg = Layer(at, "Cfg");
  panel->Cfg = cfg;
  Transform& setup = cfg->GetTransform();
  panel->TabBtnList = Tabs(setup, {"Attackers", "Defenders", "Battle"}, 120, 166);
  panel->BtnQuit = Button(setup, "BtnQuit", "Quit", 556, 120, 140);
  // This strip ends at 254, above the hero panel at 270. The table lookup is a child of its own
  // inside it, so that the defenders' tab can show it while the attackers' tab keeps just the
  // Random button.
  const Ref<SceneObject> from = Box(setup, "FromCfg", 0, 190, kWidth, 64);
  panel->FromCfg = from;
  panel->BtnRandom = Button(from->GetTransform(), "BtnRandom", "Random", kMargin, 0, 150);
  const Ref<SceneObject> input = Box(from->GetTransform(), "InputCfg", 190, 0, 510, 64);
  panel->InputCfg = input;
  panel->InputBattle = Field(input->GetTransform(), "InputBattle", 0, 0, 170);
  panel->BtnSimple = Button(input->GetTransform(), "BtnSimple", "Formation", 182, 0, 160);
  panel->BtnMulti = Button(input->GetTransform(), "BtnMulti", "Waves", 354, 0, 152);
  panel->PanelSelectHero = SelectHeroPanel(setup, 270);
  const Ref<SceneObject> start = Layer(setup, "StartBattle");
  panel->StartBattle = start;
  panel->BtnStartBattle = Button(start->GetTransform(), "BtnStartBattle", "Fight here", 160, 420, 400, 72);
  panel->BtnStartBattleNet =
      Button(start->GetTransform(), "BtnStartBattleNet", "Fight on the server", 160, 520, 400, 72);
  // Hidden once everything in it is built. The set-up appears when composing begins, and the whole
  // panel when the main entry opens it.
  cfg->SetActive(false);
  object->SetActive(false);
  return panel;
}

// The hero panel, the random settings and the start panel share the space below the tabs, and
// `PanelBatchInit::Btn_SelectTab` shows one of them at a time.
Ref<PanelBatchInit> BatchInitPanel(Transform& parent) {
  const Ref<SceneObject> object = Layer(parent, "Panel2");
  const Ref<PanelBatchInit> panel = object->AddComponent<PanelBatchInit>();
  Transform& at = object->GetTransform();
  panel->_btnTabList = Tabs(at, {"Attackers", "Defenders", "Start"}, 120, 166);
  panel->_btnQuit = Button(at, "Quit", "Quit", 556, 120, 140);
  panel->_panelSelectHero = SelectHeroPanel(at, 200);

  const Ref<SceneObject> random = Layer(at, "PanelRandom");
  const Ref<PanelRandom> settings = random->AddComponent<PanelRandom>();
  Transform& r = random->GetTransform();
  // The ranges named in these labels are enforced by the clamps in `PanelRandom::Start`; a change
  // to one needs the same change to the other.
  settings->_inputDeveplopLv = Setting(r, "DevelopLv", "Development level (1 to 6)", "InputDevelopLv", 220, 120);
  settings->_inputHeroLv = Setting(r, "HeroLv", "Hero level (1 to 80)", "InputHeroLv", 290, 120);
  settings->_inputUnit = Setting(r, "Units", "Units of each hero", "InputUnit", 360, 120);
  settings->_toggleCommand = Toggle(r, "Command", "Unit kind follows the hero's arms", kMargin, 450, 640);
  settings->_toggleFetter = Toggle(r, "Fetter", "Team bonds", kMargin, 520, 640);
  settings->_toggleRepeat = Toggle(r, "Repeat", "A hero may come twice", kMargin, 590, 640);
  panel->_panelRandom = settings;

  const Ref<SceneObject> start = Layer(at, "PanelStartBattle");
  const Ref<PanelStartBattle> starter = start->AddComponent<PanelStartBattle>();
  Transform& s = start->GetTransform();
  starter->_intputBattleCount = Setting(s, "Count", "Battles", "InputBattleCount", 220, 200);
  starter->_inputMaxThread = Setting(s, "Threads", "Battles at once", "InputMaxThread", 290, 200);
  starter->_btnStartBattle = Button(s, "BtnStartBattle", "Start the batch", 160, 400, 400, 72);
  panel->_panelStartBattle = starter;

  // The two counters hang on the panel itself and not on one of the switched parts, so they stay
  // in view whichever tab is chosen while a batch runs.
  Label(at, "Answered", "Answered", kMargin, 1200, 200, kLine, 22, kNote);
  panel->TextStaticsFinish = Label(at, "TextStaticsFinish", "0", 180, 1200, 160, kLine, 22, kPaper);
  Label(at, "Remaining", "Still to count", 360, 1200, 200, kLine, 22, kNote);
  panel->TextQuestFinish = Label(at, "TextQuestFinish", "0", 560, 1200, 140, kLine, 22, kPaper);
  object->SetActive(false);
  return panel;
}

Ref<PanelBatch> BatchPanel(Transform& parent) {
  const Ref<SceneObject> object = Layer(parent, "PanelBatch");
  const Ref<PanelBatch> panel = object->AddComponent<PanelBatch>();
  const Ref<SceneObject> modes = Layer(object->GetTransform(), "Panel1");
  Transform& m = modes->GetTransform();
  panel->_panel1 = modes;
  Label(m, "Choose", "Which sides are drawn at random?", kMargin, 300, kWidth - 2 * kMargin, kLine, 28, kPaper,
        TextAlign::Center);
  panel->_btnMode0 = Button(m, "Mode0", "Composed against composed", 110, 400, 500, 72);
  panel->_btnMode1 = Button(m, "Mode1", "Composed against random", 110, 500, 500, 72);
  panel->_btnMode2 = Button(m, "Mode2", "Random against random", 110, 600, 500, 72);
  panel->_btnQuit = Button(m, "Quit", "Back", 110, 720, 500, 72);
  // The set-up comes back already hidden, which leaves the choice of mode as the first view. It is
  // kept twice: as an object to show or hide, and as a component to receive the chosen mode.
  const Ref<PanelBatchInit> init = BatchInitPanel(object->GetTransform());
  panel->_panel2 = Weak<SceneObject>(init->GetSceneObject());
  panel->_panelBatchInit = init;
  object->SetActive(false);
  return panel;
}

}  // namespace

// Builds the whole tree under `parent` and returns its root component. Both panels hide themselves
// while being built, so the entry is what first shows. The scene owns all the objects; the
// components refer to each other weakly.
Ref<SimulatorMain> BuildSimulatorScreens(Transform& parent) {
  const Ref<SceneObject> object = Layer(parent, "Simulator");
  Transform& at = object->GetTransform();
  // The backdrop belongs to the root, so that everything built below it is drawn on top.
  Fill(*object, kBackdrop, 0);
  Label(at, "Title", "Battle simulator", 140, 28, 440, 64, 40, kPaper, TextAlign::Center);
  const Ref<SimulatorMain> main = object->AddComponent<SimulatorMain>();
  const Ref<SceneObject> entry = Layer(at, "Entry");
  main->_entry = entry;
  main->_btnSimple = Button(entry->GetTransform(), "BtnSimple", "One battle", 160, 420, 400, 72);
  main->_btnBatch = Button(entry->GetTransform(), "BtnBatch", "A batch of battles", 160, 520, 400, 72);
  main->_panelSimple = Weak<SceneObject>(SimplePanel(at)->GetSceneObject());
  main->_panelBatch = Weak<SceneObject>(BatchPanel(at)->GetSceneObject());
  return main;
}

}  // namespace dusk::battle::simulator
