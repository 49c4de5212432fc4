{mode:1,colorTime:{1,0.5,NaN},colorValue:{255.0.0.255,0.0.255.255,:},alphaTime:{0},alphaValue:{0.25,x}}
