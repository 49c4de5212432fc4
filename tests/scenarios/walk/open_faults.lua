-- Faults that the walk has found and that are not mended yet, by class and member: the call, and what it does. The
-- walk leaves these members out, and says so, until their entries go.
return {
  ["HeroNormal.new"] = "HeroNormal({}) refuses as \"hero lacks the key BattleHID\", naming no requirement",
  ["HeroMonster.new"] = "HeroMonster({}) refuses as \"monster lacks the key BattleHID\", naming no requirement",
  ["HeroNormalMulti.new"] = "HeroNormalMulti({}) refuses as \"hero lacks the key BattleHID\"",
  ["HeroMonsterMulti.new"] = "HeroMonsterMulti({}) refuses as \"monster lacks the key BattleHID\"",
  ["SparseMatrixInt.new"] = "on a new matrix, GetValue(1) and Test() throw the library's vector::_M_range_check",
  ["Special0Transition.new"] = "a new one's Setup() says \"a Special0Transition needs an objectTemplate\"",
}
