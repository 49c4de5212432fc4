The pages that a level shows. Each is the panel of its name in Puzzle/Hud/Host.json.

{items: {{type: Page, ID: Field}, {type: Page, ID: LevelComplete}, {type: Page, ID: LevelFailed}}}
