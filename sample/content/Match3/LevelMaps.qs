The level map. Its locations are listed from the bottom; they, the button and the trail are templates in Map/.

{items: {{type: QMatchThree.Seasons.LevelMap, ID: Duskreach, worldName: Duskreach, levelButton: LevelButton, levelLine: Trail,
          locations: {Lanternwood, Duskreach}, fieldColor: 255.255.255.255}}}
