The pages that a level and the map show. Each is the panel of its name in Puzzle/Hud/Host.json or Scene/Map.json.

{items: {{type: Page, ID: Field}, {type: Page, ID: LevelComplete}, {type: Page, ID: LevelFailed}, {type: Page, ID: LevelSelected}}}
