// A cloaked or fading model: renderers that would be lent alike wear one material, so that the model still draws in
// as few calls as it did whole, and each wears the look it is given.

#include "battle/view/common/cloak.h"

#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"
#include "support/world_test.h"

namespace dusk::battle {
namespace {

class Cloaks : public WorldTest {
 protected:
  // Sprites get no material of their own, so lifting the cloak must leave them with none again.
  // Sharing `sheet_` is what makes two of them alike.
  Ref<SpriteRenderer> AddSprite(const std::string& name, Vector3 at) {
    const Ref<SpriteRenderer> sprite = Spawn<SpriteRenderer>(name, model_->GetTransform());
    sprite->sprite = New<Sprite>(sheet_);
    sprite->GetTransform().SetLocalPosition(at);
    return sprite;
  }
  Ref<MeshRenderer> AddMesh(const std::string& name, const Ref<Material>& own) {
    const Ref<MeshRenderer> mesh = Spawn<MeshRenderer>(name, model_->GetTransform());
    mesh->SetSharedMaterial(own);
    return mesh;
  }
  // The picture goes in as `_BaseMap`, whereas the cloak's material is expected to carry it as
  // `_Diffuse`. Each call makes a new material, so meshes share one only if the caller passes the
  // same reference twice.
  static Ref<Material> Skin(const Ref<Texture>& picture) {
    const Ref<Material> skin = New<Material>();
    skin->SetTexture("_BaseMap", picture);
    return skin;
  }

  Ref<SceneObject> model_ = SceneObject::Create("Model");
  Ref<Texture> sheet_ = New<Texture>(4, 4);
};

TEST_F(Cloaks, RenderersLentAlikeWearOneMaterialAndDrawTogether) {
  const Ref<SpriteRenderer> far_foot = AddSprite("FarFoot", {-5, 0, 0});
  const Ref<SpriteRenderer> near_foot = AddSprite("NearFoot", {5, 0, 0});
  const Ref<Texture> steel = New<Texture>(1, 1);
  const Ref<Texture> cloth = New<Texture>(1, 1);
  const Ref<Material> armour = Skin(steel);
  const Ref<MeshRenderer> helm = AddMesh("Helm", armour);
  const Ref<MeshRenderer> greaves = AddMesh("Greaves", armour);
  const Ref<MeshRenderer> cape = AddMesh("Cape", Skin(cloth));
  Cloak cloak;
  cloak.SetAlpha(*model_, "Model", 0.5f, true);

  EXPECT_EQ(far_foot->SharedMaterial(), near_foot->SharedMaterial());
  EXPECT_EQ(helm->SharedMaterial(), greaves->SharedMaterial());
  EXPECT_NE(helm->SharedMaterial(), cape->SharedMaterial());
  EXPECT_NE(helm->SharedMaterial(), far_foot->SharedMaterial());
  EXPECT_EQ(helm->SharedMaterial()->GetTexture("_Diffuse"), steel);
  EXPECT_EQ(cape->SharedMaterial()->GetTexture("_Diffuse"), cloth);
  // The list type is spelled out because the parts are sprite and mesh renderers, from which a
  // braced list could deduce no common type.
  for (const Ref<Renderer>& part : std::initializer_list<Ref<Renderer>>{far_foot, near_foot, helm, cape}) {
    EXPECT_EQ(part->SharedMaterial()->GetShader()->Name(), "Mirdun/Death_Hero_Alpha") << part->GetSceneObject().Name();
    EXPECT_FLOAT_EQ(part->SharedMaterial()->GetFloat("_Alpha"), 0.5f) << part->GetSceneObject().Name();
  }

  // Two sprites of one sheet, apart on the screen with nothing between them, are one call once faded as they were
  // whole.
  DrawList list;
  // The feet are submitted under their own transforms, ten units apart, so that joining them rests
  // on their shared look and not on their place.
  list.Begin(nullptr, Matrix4(1), {100, 100});
  for (const Ref<SpriteRenderer>& foot : {far_foot, near_foot}) {
    list.SetTransform(foot->GetTransform().LocalToWorld());
    foot->Submit(list);
  }
  // Commands are counted after regrouping, which is where separate submissions may be joined.
  list.Regroup();
  EXPECT_EQ(list.Commands().size(), 1u);

  // Identity is compared here, not looks: the helm must get back the very material it wore, not a
  // copy of it.
  cloak.Lift();
  EXPECT_EQ(helm->SharedMaterial(), armour);
  EXPECT_TRUE(far_foot->SharedMaterial().IsEmpty());
}

TEST_F(Cloaks, AMaterialPutOnMidFadeIsFadedOnItsOwn) {
  const Ref<SpriteRenderer> body = AddSprite("Body", {});
  const Ref<SpriteRenderer> head = AddSprite("Head", {0, 1, 0});
  Cloak cloak;
  cloak.SetAlpha(*model_, "Model", 0.5f, false);
  // This reference is kept so that the second SetAlpha can be seen to change the lent material in
  // place, from 0.5 to 0.25, rather than to lend another.
  const Ref<Material> lent = body->SharedMaterial();
  const Ref<Material> glowing = New<Material>();
  head->SetSharedMaterial(glowing);

  cloak.SetAlpha(*model_, "Model", 0.25f, false);
  EXPECT_FLOAT_EQ(lent->GetFloat("_Alpha"), 0.25f);
  EXPECT_NE(head->SharedMaterial(), glowing) << "a shared material is copied before it is changed";
  EXPECT_FLOAT_EQ(head->SharedMaterial()->GetFloat("_Alpha"), 0.25f);
  // The material put on from outside may be worn elsewhere too, so the fade must leave no trace on
  // it.
  EXPECT_FALSE(glowing->HasProperty("_Alpha"));
}

}  // namespace
}  // namespace dusk::battle
